#include "board/DragPiece.h"

#include <algorithm>

#include "board/Brick.h"
#include "board/MoveHelper.h"
#include "engine/Graphic.h"
#include "engine/ViewObject.h"

namespace quorvel {

void DragPiece::Awake() {
    const LayoutRect& rect = Object().Rect();
    offset = {0.0f, verticalOffset};
    cachedPosition = rect.anchoredPosition;
    cachedScale = rect.localScale;
    targetPosition = cachedPosition;
    currentOffset = {};
}

void DragPiece::Update() {
    Show();
}

void DragPiece::FollowFinger(Point2 screenPoint) {
    targetPosition = ScreenPointToAnchoredPosition(screenPoint);
    Show();
}

void DragPiece::GlideToFinger(Point2 screenPoint) {
    // Where the piece is drawn now: its resting place, or on its way back there when it is
    // picked up again before it arrived (starting from cachedPosition would make it jump).
    const Point2 shown = Object().Rect().anchoredPosition;
    targetPosition = ScreenPointToAnchoredPosition(screenPoint);
    ShowRefusal(false);
    // Starting from shown − targetPosition cancels the jump of targetPosition.
    StartOffsetGlide(shown - targetPosition, offset);
    Object().StartRoutine(MoveHelper::DoLocalScale(Object(), {1.0f, 1.0f, 1.0f}));
}

void DragPiece::GlideHome() {
    Object().StopAllRoutines();
    // The piece stays where it is drawn now and glides from there.
    currentOffset = (targetPosition - cachedPosition) + currentOffset;
    targetPosition = cachedPosition;
    StartOffsetGlide(currentOffset, {});
    Object().StartRoutine(MoveHelper::DoLocalScale(Object(), cachedScale));
    if (!refused) return;
    refused = false;
    ShowRefusal(true);
    MoveHelper::DelayedCall(Object(), RefusedSeconds, [this] { ShowRefusal(false); });
}

void DragPiece::ShowRefusal(bool on) {
    if (on == tinted) return;
    tinted = on;
    std::vector<Graphic*> graphics;
    Object().GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->tint = on ? RefusedTint : ColorRgba{1, 1, 1, 1};
}

void DragPiece::StartOffsetGlide(Point2 from, Point2 to) {
    glideEnd = to;
    // A pick-up during the glide home leaves that glide running beside the new one; it must
    // not pull the piece back home for the frame in which the new one starts.
    const unsigned glide = ++offsetGlides;
    Object().StartRoutine(MoveHelper::DoLerp(from, to, [this, glide](Point2 v) {
        if (glide == offsetGlides) SetCurrentOffset(v);
    }));
}

void DragPiece::SetCurrentOffset(Point2 value) {
    currentOffset = value;
    Show();
}

void DragPiece::Show() {
    Object().Rect().anchoredPosition = targetPosition + currentOffset;
    if (pressPlate) pressPlate->raycastTarget = AtRest();
}

Point2 DragPiece::LiftedPosition(Point2 finger) const {
    return ScreenPointToAnchoredPosition(finger) + offset;
}

Point2 DragPiece::FingerPointFor(Point2 world, const Brick* anchor) const {
    const Affine2 toWorld = Object().Parent()->WorldMatrix();
    const Point2 target = toWorld.Inverse().Apply(world) + Point2{0.0f, LandingRise()};
    const Point2 centre =
        anchor ? Object().Rect().localRotation.Apply(anchor->Object().Rect().anchoredPosition)
               : Point2{};
    // Where a finger puts the piece moves with the finger by the same amount (a shift that
    // depends only on how the piece is turned), so one probe at the parent's origin finds it.
    const Point2 origin = toWorld.Apply({});
    const Point2 shift = LiftedPosition(origin);
    return toWorld.Apply(target - centre - shift);
}

Point2 DragPiece::RestingFingerPoint() const {
    const Affine2 toWorld = Object().Parent()->WorldMatrix();
    return toWorld.Apply(cachedPosition - LiftedPosition(toWorld.Apply({})));
}

Point2 DragPiece::LandingPoint(const Brick& brick) const {
    const Affine2 toWorld = Object().Parent()->WorldMatrix();
    return brick.Object().Position() + toWorld.Apply({0.0f, -LandingRise()}) - toWorld.Apply({});
}

float DragPiece::LandingRise() const {
    const std::optional<Span> span = BrickSpan();
    if (heldByKeys || !span) return 0.0f;
    return span->top - span->bottom + landingGap;
}

std::optional<DragPiece::Span> DragPiece::BrickSpan() const {
    std::optional<Span> span;
    const Rotation rotation = Object().Rect().localRotation;
    for (const Ref<Brick>& brick : bricks) {
        if (!brick) continue;
        const ViewObject& view = brick->Object();
        const float centre = rotation.Apply(view.Rect().anchoredPosition).y;
        // The bricks turn back against the piece, so each stands upright at its own size.
        const float half = view.RectSize().y * 0.5f;
        if (!span) span = Span{centre, centre - half, centre + half};
        if (centre < span->lowestCentre) span->lowestCentre = centre;
        span->bottom = std::min(span->bottom, centre - half);
        span->top = std::max(span->top, centre + half);
    }
    return span;
}

Point2 DragPiece::LevelWithLowestBrick(Point2 screenPoint) const {
    const Point2 p = ScreenPointToLocalPointInRectangle(*Object().Parent(), screenPoint);
    // An empty piece has no brick to bring level with the pointer.
    const std::optional<Span> span = BrickSpan();
    if (!span) return p;
    return {p.x, p.y - span->lowestCentre + LandingRise()};
}

}  // namespace quorvel
