#include "board/DragPiece.h"

#include <algorithm>
#include <limits>

#include "board/Brick.h"
#include "board/MoveHelper.h"
#include "platform/ViewObject.h"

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
    Object().Rect().anchoredPosition = targetPosition + currentOffset;
}

void DragPiece::GlideToFinger(Point2 screenPoint) {
    // Where the piece is drawn now: its resting place, or on its way back there when it is
    // picked up again before it arrived (starting from cachedPosition would make it jump).
    const Point2 shown = Object().Rect().anchoredPosition;
    targetPosition = ScreenPointToAnchoredPosition(screenPoint);
    // Starting from shown − targetPosition cancels the jump of targetPosition.
    Object().StartRoutine(MoveHelper::DoLerp(shown - targetPosition, offset,
                                             [this](Point2 v) { SetCurrentOffset(v); }));
    Object().StartRoutine(MoveHelper::DoLocalScale(Object(), {1.0f, 1.0f, 1.0f}));
}

void DragPiece::GlideHome() {
    Object().StopAllRoutines();
    // The piece stays where it is drawn now and glides from there.
    currentOffset = (targetPosition - cachedPosition) + currentOffset;
    targetPosition = cachedPosition;
    Object().StartRoutine(
        MoveHelper::DoLerp(currentOffset, {}, [this](Point2 v) { SetCurrentOffset(v); }));
    Object().StartRoutine(MoveHelper::DoLocalScale(Object(), cachedScale));
}

void DragPiece::SetCurrentOffset(Point2 value) {
    currentOffset = value;
    // Routines run after Update: without this the frame would draw last frame's offset, the
    // glide would trail by a frame and a release would start home from where it was not shown.
    Object().Rect().anchoredPosition = targetPosition + currentOffset;
}

Point2 DragPiece::LevelWithLowestBrick(Point2 screenPoint,
                                       const std::vector<Ref<Brick>>& bricks) const {
    Point2 p = ScreenPointToLocalPointInRectangle(*Object().Parent(), screenPoint);
    float lowest = std::numeric_limits<float>::max();
    const Rotation rotation = Object().Rect().localRotation;
    for (const Ref<Brick>& brick : bricks) {
        if (!brick) continue;
        lowest = std::min(lowest, rotation.Apply(brick->Object().Rect().anchoredPosition).y);
    }
    // An empty piece has no brick to bring level with the pointer; lowering by the "largest
    // float" start value would throw the piece out of the world.
    if (lowest == std::numeric_limits<float>::max()) lowest = 0.0f;
    return {p.x, p.y - lowest};
}

}  // namespace quorvel
