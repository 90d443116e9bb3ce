#pragma once
// Keyboard play of the main scene for the tests, as a player at a keyboard plays: each key goes
// down and up through the headless driver (a frame each), and the cursor is walked to a cell
// with the arrow keys. What the keys do is read from the scene, never asked of the mode.

#include <gtest/gtest.h>

#include "app/KeyboardRouter.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/BoardKeys.h"
#include "engine/Scene.h"

namespace quorvel::testing {

class KeyboardPlay {
public:
    explicit KeyboardPlay(HeadlessDriver& driver) : driver_(driver) {}

    void Press(Key key) {
        driver_.KeyDown(key);
        driver_.KeyUp(key);
    }
    template <typename... Keys>
    void Press(Key first, Keys... rest) {
        Press(first);
        (Press(rest), ...);
    }

    KeyboardRouter& Router() {
        ViewObject* object = Scene::Find("Keyboard");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<KeyboardRouter>();
    }
    BoardKeys& Keys() {
        return *Scene::Layer(SceneLayer::Game).GetComponentInChildren<BoardKeys>();
    }

    // Shows the cursor (the first arrow only shows it), then walks it to `cell`.
    void CursorTo(GridCoord cell) {
        if (!Router().IsActive()) Press(Key::Up);
        ASSERT_TRUE(Router().BoardHasFocus());
        while (Keys().cursor.x < cell.x) Press(Key::Right);
        while (Keys().cursor.x > cell.x) Press(Key::Left);
        while (Keys().cursor.y < cell.y) Press(Key::Up);
        while (Keys().cursor.y > cell.y) Press(Key::Down);
        ASSERT_EQ(Keys().cursor, cell);
    }

private:
    HeadlessDriver& driver_;
};

}  // namespace quorvel::testing
