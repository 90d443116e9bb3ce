#include "board/KeyDrag.h"

#include "engine/PointerEvents.h"
#include "engine/ViewObject.h"

namespace quorvel {

namespace {
template <typename Handler>
Handler* As(DragPiece& piece) {
    return dynamic_cast<Handler*>(&piece);
}
}  // namespace

bool KeyDrag::Takes() const {
    return piece && piece->IsActiveAndEnabled();
}

void KeyDrag::Forget() {
    if (piece) piece->heldByKeys = false;
    piece.Reset();
    dropping = false;
}

void KeyDrag::Lift(DragPiece& held, Brick* brick, Point2 world) {
    // As for a finger: a piece out of sight takes no press.
    if (!held.IsActiveAndEnabled()) return;
    Forget();
    piece = Ref<DragPiece>(held);
    held.heldByKeys = true;
    anchor = Ref<Brick>(brick);
    target = world;
    finger = pressedAt = held.FingerPointFor(world, brick);
    PointerEventData data;
    data.position = data.pressPosition = finger;
    // A finger's press, then a move past the drag threshold: the drag begins and follows.
    if (auto* down = As<PointerDownHandler>(held)) down->OnPointerDown(data);
    data.dragging = true;
    if (auto* drag = As<DragHandler>(held); drag && Takes()) {
        drag->OnBeginDrag(data);
        if (Takes()) drag->OnDrag(data);
    }
}

void KeyDrag::MoveTo(Point2 world) {
    target = world;
    Update();
}

void KeyDrag::Drop() {
    dropping = true;
    Update();
}

void KeyDrag::PutBack() {
    if (!Takes()) {
        Forget();
        return;
    }
    const Point2 home = piece->RestingFingerPoint();
    Drag(home);
    Release(home);
}

void KeyDrag::Update() {
    if (!Takes()) {
        Forget();
        return;
    }
    // Moved only once it is where it was put: a turn changes where the finger must be.
    if (piece->IsMoving()) return;
    const Point2 wanted = piece->FingerPointFor(target, anchor.Get());
    if (wanted != finger) Drag(wanted);
    if (dropping && Takes()) Release(finger);
}

void KeyDrag::Drag(Point2 to) {
    finger = to;
    auto* drag = As<DragHandler>(*piece);
    if (!drag) return;
    PointerEventData data;
    data.position = to;
    data.pressPosition = pressedAt;
    data.dragging = true;
    drag->OnDrag(data);
}

void KeyDrag::Release(Point2 at) {
    Ref<DragPiece> released = piece;
    Forget();
    if (!released) return;
    // Judged as held by the keys: where it lies, not below it as under a finger.
    released->heldByKeys = true;
    PointerEventData data;
    data.position = at;
    data.pressPosition = pressedAt;
    data.dragging = true;
    if (auto* up = As<PointerUpHandler>(*released)) up->OnPointerUp(data);
    if (!released) return;
    released->heldByKeys = false;
    if (!released->IsActiveAndEnabled()) return;
    if (auto* drag = As<DragHandler>(*released)) drag->OnEndDrag(data);
}

}  // namespace quorvel
