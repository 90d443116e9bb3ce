#pragma once
// One pointer (mouse or first touch) and the keyboard. Back ends queue raw events; the engine
// dispatches them at the start of the frame: raycast by draw order, press, drag threshold,
// drag, release and click, as the event system of a UI toolkit does. Keys are held from their
// key-down to their key-up; a key the system repeats while held goes down again at each repeat.

#include <deque>
#include <set>

#include "engine/PointerEvents.h"

namespace quorvel {

// Letters and digits are contiguous, so a back end or a script can count through them.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Enter, Space, Tab, Escape, PageUp, PageDown, Left, Right, Up, Down, Backspace, F12,
};
// clang-format on

class Input {
public:
    // Distance in world pixels the pointer must move from its press point to start a drag.
    static constexpr float DragThreshold = 10.0f;

    void QueuePointerDown(Point2 world);
    void QueuePointerMove(Point2 world);
    void QueuePointerUp(Point2 world);
    // A key-down, or a repeat of a key still held.
    void QueueKeyDown(Key key);
    // A key-up of a key that is not held changes nothing.
    void QueueKeyUp(Key key);
    bool HasQueuedEvents() const { return !queue_.empty(); }
    bool IsPointerDown() const { return pressed_; }
    // Presses dispatched so far: a view that reacts to any press anywhere (and takes none
    // itself) compares it with the count it saw last.
    long PressCount() const { return pressCount_; }
    // Where the latest press went down, and the topmost target there as it went down (null
    // when it hit nothing, or when that object is gone).
    Point2 PressPosition() const { return pressPosition_; }
    ViewObject* PressHit() const { return pressHit_.Get(); }

    // True while the key is held, and during the frame in which it went down even when it
    // came up again before that frame, so that a quick tap is never missed.
    static bool GetKey(Key key);
    // True during the frame in which the key went down or repeated.
    static bool GetKeyDown(Key key);
    // Some key of play went down (or repeated) in this frame; F12, the desktop's screenshot
    // key, is none.
    static bool AnyKeyDown();

private:
    friend class Engine;

    struct Queued {
        enum class Type { Down, Move, Up, KeyDown, KeyUp } type;
        Point2 position;
        Key key = Key::Escape;
    };

    void Dispatch(ViewObject& canvas);
    void Down(ViewObject& canvas, Point2 p);
    void Move(ViewObject& canvas, Point2 p);
    void Up(ViewObject& canvas, Point2 p);
    PointerEventData MakeData(ViewObject& canvas, Point2 p);

    std::deque<Queued> queue_;
    std::set<Key> keysDown_;  // this frame
    std::set<Key> keysHeld_;
    bool pressed_ = false;
    long pressCount_ = 0;
    bool dragging_ = false;
    bool pressReleased_ = false;  // the press target already had its pointer-up (drag start)
    Point2 pressPosition_{};
    Point2 lastPosition_{};
    Ref<ViewObject> pressHit_;
    Ref<ViewObject> pressTarget_;
    Ref<ViewObject> dragTarget_;
};

// The topmost (last drawn) active graphic with raycastTarget on whose quad holds the point.
ViewObject* Raycast(ViewObject& canvas, Point2 world);
// The object a press at this point goes to: the nearest pointer-down handler above the hit,
// else the nearest click handler; nullptr when a press there reaches nothing.
ViewObject* PressTarget(ViewObject& canvas, Point2 world);
// The object a tap at this point clicks: the press target there, when it also takes the click
// (the nearest click handler above the hit); nullptr when a tap there clicks nothing.
ViewObject* TapTarget(ViewObject& canvas, Point2 world);
// Whether a tap, or a press, somewhere on the object (its middle, or the middle of one of its
// quarters) reaches it: it is shown, and nothing above it takes that tap or press.
bool TapReaches(ViewObject& canvas, const ViewObject& object);
bool PressReaches(ViewObject& canvas, const ViewObject& object);
// Delivers a tap at `world` to `target` as the input system delivers one that presses and lets
// go on it: pointer-down, pointer-up, then click, to each of its enabled handlers. For what acts
// for a finger (the keyboard pressing a control).
void SendTap(ViewObject& target, Point2 world);

}  // namespace quorvel
