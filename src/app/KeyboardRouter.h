#pragma once
// Keyboard play for the whole scene. While the board can be played, the keys go to its mode
// (BoardKeys): the arrow keys and WASD move the focus cursor over the board, Enter and Space act
// on the focused cell, and the mode's own keys do what they do there. Otherwise (a pause, a
// panel, a dialog, a locked mode, a finished game) the focus is on the controls that a tap could
// reach now: Up, Down and Tab move between them in reading order, Enter and Space press the one
// in focus, Left and Right flip the carousel. Escape presses the cancel control of the topmost
// dialog, card or panel, and pauses when none is open; Page Up and Page Down flip the carousel
// whenever nothing is open over it (from the pause screen too, which the flip leaves); U and
// Backspace press the take-back control whenever a tap could.
//
// The cursor shows from the first key press (which only shows where it is, if it is a key that
// moves or acts on the focus) and hides at the next press of the pointer. A key does what a tap
// or a drag on the same spot does, through the same handlers, so it never changes a rule.

#include <vector>

#include "board/BoardKeys.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/FocusCursor.h"
#include "engine/Input.h"
#include "engine/Ref.h"

namespace quorvel {

class KeyboardRouter : public Component {
public:
    // Layout units between a control and the outline around it.
    static constexpr float ControlMargin = 10.0f;

    // The carousel's arrows, pressed by Left and Right when the board is not in focus and by
    // Page Up and Page Down (CarouselFlip).
    Ref<Button> previous;
    Ref<Button> next;
    // Pressed by Escape when nothing is open.
    Ref<Toggle> pause;
    // Pressed by U and Backspace.
    Ref<Button> takeBack;
    Ref<FocusCursor> cursor;

    // The keyboard is in use, so the cursor shows.
    bool IsActive() const { return active; }
    bool BoardHasFocus() const { return boardFocused; }
    // The control in focus while the board is not.
    ViewObject* FocusedControl() const { return focused.Get(); }
    // Presses the pause, as a tap would, when the game plays: the page went out of sight. A
    // game already paused, or one whose pause is out of reach (a locked mode, an open panel),
    // stays as it is.
    void PauseIfPlaying();

protected:
    void Update() override;

private:
    // The controls a tap could reach now, in reading order (top to bottom, then left to
    // right): enabled buttons and toggles that take taps, but for veils over a large part of
    // the screen (Escape lifts those).
    std::vector<ViewObject*> Controls() const;
    BoardKeys* CurrentKeys();
    bool BoardTakesKeys(const BoardKeys* keys) const;
    // Whether the board takes the keys now; the keys let go of what they held when it stops.
    void Refocus();
    void OnKey(Key key, bool revealing);
    void OnControlKey(Key key, bool revealing);
    void Cancel();
    void Press(const Ref<ViewObject>& control);
    void StepControl(int step);
    // The control that a dialog or panel brings forward: the last one drawn.
    ViewObject* FirstControl() const;
    bool Reachable(const ViewObject& control) const;
    void ShowCursor(const BoardKeys* keys);

    Ref<BoardKeys> keys_;
    Ref<ViewObject> focused;
    bool active = false;
    bool boardFocused = false;
    long presses = 0;
};

}  // namespace quorvel
