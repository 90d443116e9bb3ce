/*
 * Builds the mode list on first use, then serves lookups and template registration from it.
 */
#include "app/ModeTable.h"

#include "engine/Resources.h"
#include "modes/kit/EffectTemplates.h"

namespace quorvel {

const std::vector<ModeRegistration>& ModeTable() {
    // Const and built once, so pointers from FindMode stay valid until exit.
    static const std::vector<ModeRegistration> modes = RegisteredModes();
    return modes;
}

const ModeRegistration* FindMode(const std::string& templateName) {
    for (const ModeRegistration& mode : ModeTable())
        if (mode.id == templateName) return &mode;
    return nullptr;
}

void RegisterModeTemplates(const ModeRegistration& mode) {
    if (!Resources::LoadTemplate(mode.id)) mode.registerTemplates();
}

void RegisterGameTemplates() {
    // Has no already-registered check, unlike the modes in the loop.
    RegisterEffectTemplates();
    for (const ModeRegistration& mode : ModeTable()) RegisterModeTemplates(mode);
}

}  // namespace quorvel
