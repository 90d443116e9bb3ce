#include "app/ModeTable.h"

#include "modes/kit/EffectTemplates.h"

namespace quorvel {

const std::vector<ModeRegistration>& ModeTable() {
    static const std::vector<ModeRegistration> modes = RegisteredModes();
    return modes;
}

const ModeRegistration* FindMode(const std::string& templateName) {
    for (const ModeRegistration& mode : ModeTable())
        if (mode.id == templateName) return &mode;
    return nullptr;
}

void RegisterGameTemplates() {
    RegisterEffectTemplates();
    for (const ModeRegistration& mode : ModeTable()) mode.registerTemplates();
}

}  // namespace quorvel
