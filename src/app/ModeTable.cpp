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

std::vector<std::function<void()>> GameTemplateSteps() {
    std::vector<std::function<void()>> steps{RegisterEffectTemplates};
    for (const ModeRegistration& mode : ModeTable()) steps.push_back(mode.registerTemplates);
    return steps;
}

void RegisterGameTemplates() {
    for (const auto& step : GameTemplateSteps()) step();
}

}  // namespace quorvel
