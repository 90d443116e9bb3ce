/*
 * Writes the current mode's id, the window's size and the controls a press reaches as one JSON
 * text. The ordered JSON type keeps the keys in the order they are set here, so two dumps can be
 * compared line by line.
 */
#include "app/UiDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/GameSelector.h"
#include "app/MainScene.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace quorvel {

namespace {

// A tenth of a pixel is as close as anything is placed.
double Tenths(float pixels) {
    // Widened to double before rounding, so 66.94 becomes 66.9 without the extra digits of a
    // float.
    return std::round(static_cast<double>(pixels) * 10.0) / 10.0;
}

std::string CurrentModeId() {
    const ViewObject* object = Scene::Find(main_scene::Selector);
    const GameSelector* selector = object ? object->GetComponent<GameSelector>() : nullptr;
    if (!selector || selector->gamePresets.empty()) return "";
    return selector->gamePresets.at(static_cast<size_t>(selector->currentGameIndex)).name;
}

}  // namespace

std::string UiDumpJson(Engine& engine) {
    const Point2 window = engine.ScreenSize();
    nlohmann::ordered_json dump;
    dump["mode"] = CurrentModeId();
    dump["window"] = {{"width", Tenths(window.x)}, {"height", Tenths(window.y)}};
    dump["controls"] = nlohmann::ordered_json::array();
    for (const ControlView& control : ReachableControls(engine.Canvas())) {
        nlohmann::ordered_json entry;
        entry["role"] = control.role;
        entry["label"] = control.label;
        entry["enabled"] = control.enabled;
        // Left out altogether for a control that has no on or off state.
        if (control.on) entry["on"] = *control.on;
        entry["x"] = Tenths(control.min.x);
        // The canvas counts y upwards and the dump downwards, so the top edge comes from max.y:
        // 960 - 887.5 = 72.5.
        entry["y"] = Tenths(window.y - control.max.y);
        entry["width"] = Tenths(control.max.x - control.min.x);
        entry["height"] = Tenths(control.max.y - control.min.y);
        dump["controls"].push_back(std::move(entry));
    }
    return dump.dump(2) + "\n";
}

}  // namespace quorvel
