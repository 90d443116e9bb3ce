#pragma once
// One pointer (mouse or first touch) and the keyboard. Back ends queue raw events; the engine
// dispatches them at the start of the frame: raycast by draw order, press, drag threshold,
// drag, release and click, as the event system of a UI toolkit does.

#include <deque>
#include <set>

#include "platform/PointerEvents.h"

namespace quorvel {

enum class Key { Left, Right, Up, Down, Escape, F12 };

class Input {
public:
    // Distance in world pixels the pointer must move from its press point to start a drag.
    static constexpr float DragThreshold = 10.0f;

    void QueuePointerDown(Point2 world);
    void QueuePointerMove(Point2 world);
    void QueuePointerUp(Point2 world);
    void QueueKeyDown(Key key);
    bool HasQueuedEvents() const { return !queue_.empty(); }
    bool IsPointerDown() const { return pressed_; }
    // Presses dispatched so far: a view that reacts to any press anywhere (and takes none
    // itself) compares it with the count it saw last.
    long PressCount() const { return pressCount_; }

    // True during the frame in which the key went down.
    static bool GetKeyDown(Key key);

private:
    friend class Engine;

    struct Queued {
        enum class Type { Down, Move, Up, Key } type;
        Point2 position;
        Key key = Key::Escape;
    };

    void Dispatch(ViewObject& canvas);
    void Down(ViewObject& canvas, Point2 p);
    void Move(ViewObject& canvas, Point2 p);
    void Up(ViewObject& canvas, Point2 p);
    PointerEventData MakeData(ViewObject& canvas, Point2 p);

    std::deque<Queued> queue_;
    std::set<Key> keysDown_;
    bool pressed_ = false;
    long pressCount_ = 0;
    bool dragging_ = false;
    bool pressReleased_ = false;  // the press target already had its pointer-up (drag start)
    Point2 pressPosition_{};
    Point2 lastPosition_{};
    Ref<ViewObject> pressTarget_;
    Ref<ViewObject> dragTarget_;
};

// The topmost (last drawn) active graphic with raycastTarget on whose quad holds the point.
ViewObject* Raycast(ViewObject& canvas, Point2 world);

}  // namespace quorvel
