/*
 * Turns queued pointer and key events into handler calls on the objects under the pointer.
 * Dispatch drains the queue in order: Down fixes the press and drag targets, Move may turn the
 * press into a drag, and Up releases, perhaps clicks, and clears both targets. The static key
 * queries read the sets that the latest Dispatch left in the current engine's Input. Raycast and
 * the target functions apply the same hit rules without touching the press state, so other code
 * can ask where a tap would go.
 */
#include "engine/Input.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"

namespace quorvel {

void Input::QueuePointerDown(Point2 world) {
    queue_.push_back({Queued::Type::Down, world});
}
void Input::QueuePointerMove(Point2 world) {
    queue_.push_back({Queued::Type::Move, world});
}
void Input::QueuePointerUp(Point2 world) {
    queue_.push_back({Queued::Type::Up, world});
}
void Input::QueueKeyDown(Key key) {
    queue_.push_back({Queued::Type::KeyDown, {}, key});
}
void Input::QueueKeyUp(Key key) {
    queue_.push_back({Queued::Type::KeyUp, {}, key});
}

bool Input::GetKey(Key key) {
    const Input& input = Engine::Current().GetInput();
    // A key that went down and up within one Dispatch is already gone from keysHeld_ but stays in
    // keysDown_ until the next one.
    return input.keysHeld_.count(key) != 0 || input.keysDown_.count(key) != 0;
}

bool Input::GetKeyDown(Key key) {
    return Engine::Current().GetInput().keysDown_.count(key) != 0;
}

bool Input::AnyKeyDown() {
    const std::set<Key>& down = Engine::Current().GetInput().keysDown_;
    // F12 is discounted only when it is alone; F12 together with another key still counts.
    return !down.empty() && !(down.size() == 1 && down.count(Key::F12));
}

namespace {

bool Contains(const ViewObject& object, Point2 world) {
    Point2 local = object.WorldMatrix().Inverse().Apply(world);
    Point2 size = object.RectSize();
    // The pivot is the local origin, so a 100 by 40 rectangle with its pivot at (0.5, 0.5) starts
    // at (-50, -20). Testing in local space makes this work for rotated and scaled objects; points
    // on the edge count as inside.
    Point2 min = -Scale(object.Rect().pivot, size);
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x &&
           local.y <= min.y + size.y;
}

void RaycastInto(ViewObject& object, Point2 world, ViewObject*& hit) {
    if (!object.ActiveInHierarchy()) return;
    // What a mask hides takes no pointer either.
    if (auto* mask = object.GetComponent<RectMask>();
        mask && mask->IsActiveAndEnabled() &&
        !mask->WorldClip(object.WorldMatrix()).Contains(world))
        return;
    for (auto& c : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
            Contains(object, world)) {
            hit = &object;
            break;
        }
    }
    // Children come after the object's own graphics and later siblings after earlier ones, each
    // overwriting `hit`, so the last one drawn wins. The early returns above skip this whole
    // subtree.
    for (size_t i = 0; i < object.ChildCount(); ++i) RaycastInto(object.Child(i), world, hit);
}

template <typename Handler>
bool Handles(const ViewObject& object) {
    for (auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `start` upward that has an enabled Handler.
template <typename Handler>
ViewObject* NearestHandler(ViewObject* start) {
    for (ViewObject* o = start; o; o = o->Parent())
        if (Handles<Handler>(*o)) return o;
    return nullptr;
}

// Where a press on `hit` goes: its nearest pointer-down handler, else its nearest click
// handler.
ViewObject* PressHandlerAbove(ViewObject* hit) {
    ViewObject* press = NearestHandler<PointerDownHandler>(hit);
    return press ? press : NearestHandler<PointerClickHandler>(hit);
}

// Calls every enabled Handler of the object; handlers may destroy anything, so each is held
// by a Ref while the others run.
template <typename Handler>
void Send(ViewObject* object, const std::function<void(Handler&)>& call) {
    if (!object) return;
    // The targets are gathered before any call, since a handler may change the component list.
    // Each is tested again just before its turn, so one that an earlier handler destroyed or
    // disabled is passed over.
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(*c);
    for (auto& ref : targets)
        if (ref && ref->IsActiveAndEnabled()) call(dynamic_cast<Handler&>(*ref));
}

}  // namespace

ViewObject* Raycast(ViewObject& canvas, Point2 world) {
    ViewObject* hit = nullptr;
    RaycastInto(canvas, world, hit);
    return hit;
}

ViewObject* PressTarget(ViewObject& canvas, Point2 world) {
    return PressHandlerAbove(Raycast(canvas, world));
}

ViewObject* TapTarget(ViewObject& canvas, Point2 world) {
    ViewObject* hit = Raycast(canvas, world);
    ViewObject* press = PressHandlerAbove(hit);
    // The two searches can part: if the hit has only a click handler and its parent a pointer-down
    // handler, the press goes to the parent while the nearest click handler is the hit, so nothing
    // is clicked.
    return press && NearestHandler<PointerClickHandler>(hit) == press ? press : nullptr;
}

namespace {
// Whether the target found at the object's middle, or at the middle of one of its quarters, is
// the object.
bool FoundOn(ViewObject& canvas, const ViewObject& object,
             ViewObject* (*target)(ViewObject&, Point2)) {
    if (!object.ActiveInHierarchy()) return false;
    const auto corners = object.GetWorldCorners();
    // The sample points are taken in the upright box around the world corners, which for a rotated
    // object is larger than the object itself.
    Point2 min = corners[0], max = corners[0];
    for (Point2 p : corners) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // For a box from 0 to 100 these are the points at 50, then at 25 and 75 each way, so an object
    // covered only in the middle can still be found.
    for (Point2 f : {Point2{0.5f, 0.5f}, Point2{0.25f, 0.25f}, Point2{0.75f, 0.25f},
                     Point2{0.25f, 0.75f}, Point2{0.75f, 0.75f}}) {
        if (target(canvas, min + Scale(f, max - min)) == &object) return true;
    }
    return false;
}
}  // namespace

bool TapReaches(ViewObject& canvas, const ViewObject& object) {
    return FoundOn(canvas, object, TapTarget);
}

bool PressReaches(ViewObject& canvas, const ViewObject& object) {
    return FoundOn(canvas, object, PressTarget);
}

void SendTap(ViewObject& target, Point2 world) {
    PointerEventData data;
    data.position = data.pressPosition = world;
    data.hitObject = Ref<ViewObject>(target);
    // Any handler may destroy the target, so this reference is checked before each later stage.
    Ref<ViewObject> alive(target);
    Send<PointerDownHandler>(&target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    if (alive)
        Send<PointerUpHandler>(alive.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (alive)
        Send<PointerClickHandler>(alive.Get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

void Input::Dispatch(ViewObject& canvas) {
    // Cleared here rather than at the end, so that key-downs stay visible to the rest of the
    // frame.
    keysDown_.clear();
    while (!queue_.empty()) {
        // The event is copied and popped before it is handled, so a handler may queue more; those
        // are dispatched in this same loop.
        Queued event = queue_.front();
        queue_.pop_front();
        switch (event.type) {
            case Queued::Type::Down:
                Down(canvas, event.position);
                break;
            case Queued::Type::Move:
                Move(canvas, event.position);
                break;
            case Queued::Type::Up:
                Up(canvas, event.position);
                break;
            case Queued::Type::KeyDown:
                keysDown_.insert(event.key);
                keysHeld_.insert(event.key);
                break;
            case Queued::Type::KeyUp:
                keysHeld_.erase(event.key);
                break;
        }
    }
}

PointerEventData Input::MakeData(ViewObject& canvas, Point2 p) {
    PointerEventData data;
    data.position = p;
    data.pressPosition = pressPosition_;
    // The delta runs from the previous event's position, which is then moved on, so this must be
    // called just once per event; a second call would give a zero delta.
    data.delta = p - lastPosition_;
    data.hitObject = Ref<ViewObject>(Raycast(canvas, p));
    data.dragging = dragging_;
    lastPosition_ = p;
    return data;
}

void Input::Down(ViewObject& canvas, Point2 p) {
    // A second down without an up first ends the old press at its last known position, so its
    // targets get their release and end of drag.
    if (pressed_) Up(canvas, lastPosition_);
    pressed_ = true;
    ++pressCount_;
    dragging_ = false;
    pressReleased_ = false;
    pressPosition_ = p;
    // Set before MakeData so that a press starts with a zero delta.
    lastPosition_ = p;
    PointerEventData data = MakeData(canvas, p);
    ViewObject* hit = data.hitObject.Get();
    pressHit_ = data.hitObject;
    ViewObject* press = PressHandlerAbove(hit);
    pressTarget_ = Ref<ViewObject>(press);
    // Searched from the hit, not from the press target, so the two may differ, as with a button
    // inside a draggable list.
    dragTarget_ = Ref<ViewObject>(NearestHandler<DragHandler>(hit));
    Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void Input::Move(ViewObject& canvas, Point2 p) {
    if (!pressed_) {
        lastPosition_ = p;
        return;
    }
    PointerEventData data = MakeData(canvas, p);
    // The distance is measured from the press point, not from the last move, and must exceed the
    // threshold: an offset of (6, 8) is exactly 10 and starts nothing, (6, 9) does.
    if (!dragging_ && dragTarget_ && (p - pressPosition_).Length() > DragThreshold) {
        dragging_ = true;
        // `data` was filled while dragging_ was still false, so its flag is set by hand.
        data.dragging = true;
        // An object that is both targets keeps its press, and can still be clicked after the drag
        // if the release lands on it.
        if (pressTarget_ != dragTarget_) {
            // A drag owned by an ancestor ends the press: no click will follow.
            Send<PointerUpHandler>(pressTarget_.Get(),
                                   [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            pressReleased_ = true;
            pressTarget_.Reset();
        }
        Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    // The move that crosses the threshold sends OnBeginDrag and then OnDrag with the same data.
    if (dragging_) Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void Input::Up(ViewObject& canvas, Point2 p) {
    if (!pressed_) return;
    PointerEventData data = MakeData(canvas, p);
    ViewObject* press = pressTarget_.Get();
    if (press && !pressReleased_) {
        Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        // The pointer-up handler may have destroyed the target, hence the new check. Comparing
        // click handlers rather than hits lets a press on a button's label and a release on its
        // background still click.
        if (pressTarget_ &&
            NearestHandler<PointerClickHandler>(data.hitObject.Get()) == pressTarget_.Get()) {
            Send<PointerClickHandler>(pressTarget_.Get(),
                                      [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (dragging_) Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
    // The press state is cleared only after the handlers have run, so IsPointerDown is still true
    // inside them. pressHit_ is left alone, because PressHit reports the latest press even after
    // its release.
    pressed_ = false;
    dragging_ = false;
    pressTarget_.Reset();
    dragTarget_.Reset();
}

}  // namespace quorvel
