#pragma once
// Shared pieces of the board tests: a fresh progress record and theme registry per test, a
// theme built in code, brick templates like the editor's, and a board under the canvas whose
// field rectangle covers (0, 0)–(size) in world space.

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "board/BaseGameController.h"
#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "progress/ProgressTesting.h"
#include "themes/ThemeController.h"

namespace quorvel::testing {

// A fresh store and progress record for one test (the theme registry is reset around every
// test by the test main).
class BoardEnvironment {
    ScopedProgressStore store;
};

inline ColorRgba Grey(int i) {
    float v = static_cast<float>(i) / 100.0f;
    return {v, v, v, 1.0f};
}

// Label colour i is Grey(i), background colour i is Grey(50 + i), sprite i is "n<i>".
inline std::shared_ptr<ThemePreset> MakeTheme(int colours, LabelType type, bool withSprites) {
    auto theme = std::make_shared<ThemePreset>();
    theme->name = "Test";
    theme->label.labelType = type;
    for (int i = 0; i < colours; ++i) {
        theme->labelColors.push_back(Grey(i));
        theme->spriteColors.push_back(Grey(50 + i));
    }
    if (withSprites) {
        SpritesCollection sprites;
        // Appended rather than `"n" + to_string`, which GCC 12 at -O2 takes for an overflow
        // once it is inlined into a test.
        for (int i = 0; i < colours; ++i)
            sprites.sprites.push_back(std::string("n").append(std::to_string(i)));
        theme->label.collection = sprites;
    }
    return theme;
}

inline AnimationClip PulseClip() {
    AnimationClip clip;
    clip.tracks.push_back(
        {"", AnimatedProperty::Scale, {{0.0f, {1.0f, 1.0f}}, {0.2f, {1.1f, 1.1f}}}});
    return clip;
}

// A brick like the editor's: background image on the root, a label text and a label image as
// children, an animator answering the four brick triggers.
template <typename BrickKind = NumberedBrick>
ViewTemplate BrickTemplate(std::string name, float moveDuration, Point2 size = {100.0f, 100.0f},
                           Point2 pivot = {0.5f, 0.5f}) {
    ViewTemplate t;
    t.name = std::move(name);
    t.rect = LayoutRect::Point({0.0f, 0.0f}, {}, size);
    t.rect.pivot = pivot;
    t.build = [moveDuration](ViewObject& root) {
        auto& background = root.AddComponent<Image>();
        auto& label = root.CreateChild("Label", LayoutRect::Stretch()).AddComponent<Text>();
        auto& labelImage =
            root.CreateChild("LabelImage", LayoutRect::Stretch()).AddComponent<Image>();
        labelImage.raycastTarget = false;
        auto& animator = root.AddComponent<Animator>();
        for (const char* trigger : {"Land", "Merge", "Blink", "Default"})
            animator.clips[trigger] = PulseClip();
        auto& brick = root.AddComponent<BrickKind>();
        brick.sprite = background;
        brick.label = label;
        brick.labelImage = labelImage;
        brick.moveDuration = moveDuration;
    };
    return t;
}

// A controller object whose "Field" child covers world (0, 0)–(fieldSize); the controller
// component itself is added by the caller.
inline ViewObject& MakeBoardObject(Point2 fieldSize) {
    ViewObject& root = Instantiate(
        {"Board", LayoutRect::Point({0.0f, 0.0f}, fieldSize * 0.5f, fieldSize), nullptr});
    root.CreateChild("Field", LayoutRect::Stretch());
    return root;
}

template <typename Controller>
Controller& AddController(ViewObject& boardObject, GridCoord bricksCount,
                          const ViewTemplate& brickTemplate) {
    auto& controller = boardObject.AddComponent<Controller>();
    controller.bricksCount = bricksCount;
    controller.fieldTransform = boardObject.FindChild("Field");
    controller.brickTemplate = &brickTemplate;
    return controller;
}

}  // namespace quorvel::testing
