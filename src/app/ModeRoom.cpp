#include "app/ModeRoom.h"

#include <algorithm>

#include "engine/ViewObject.h"
#include "shell/HintPlate.h"

namespace quorvel {

namespace {

// Writes only what changed, so a still screen stays still.
void Lay(ViewObject& object, const LayoutRect& rect) {
    if (!(object.Rect() == rect)) object.Rect() = rect;
}

// A rectangle of the window in layout units from its lower left corner.
LayoutRect WindowBox(float left, float bottom, float width, float height) {
    LayoutRect rect = LayoutRect::Point({0.0f, 0.0f}, {left, bottom}, {width, height});
    rect.pivot = {0.0f, 0.0f};
    return rect;
}

}  // namespace

void ModeRoom::Update() {
    if (!modeArea || !panelsArea || !hintArea || !plate || !modeArea->Parent()) return;
    const Point2 window = modeArea->Parent()->RectSize();
    const Point2 area = modeArea->Rect().sizeDelta;
    const float natural = (window.y - area.y) * 0.5f;  // the area's bottom, centred
    const float scoresBottom = window.y - scoresBottomFromTop;
    const float side = (window.x - columnWidth) * 0.5f - 2.0f * margin;

    // The room is the board's as long as it stands: it never moves under the player.
    ViewObject* mode = modeArea->ChildCount() > 0 ? &modeArea->Child(0) : nullptr;
    if (mode != laidMode_.Get()) roomKept_ = plate->IsShown();
    laidMode_ = Ref<ViewObject>(mode);

    float scale = 1.0f;
    float bottom = natural;
    if (side >= MinSideWidth) {
        // Beside the column, at the height of the board's upper half.
        const float width = std::min(side, columnWidth - 2.0f * margin);
        const float low = natural + (contentBottom + contentTop) * 0.5f;
        Lay(*hintArea, WindowBox((window.x - columnWidth) * 0.5f - width, low, width,
                                 natural + contentTop - low));
    } else {
        const float width = columnWidth - 2.0f * margin;
        const float band = plate->HeightAt(width) + 2.0f * Gap;
        const float top = natural + contentTop;
        float fitted = 1.0f;
        float fittedBottom = natural;
        if (scoresBottom - top < band) {
            fitted = std::min(1.0f,
                              (scoresBottom - band - navigationTop) / (contentTop - contentBottom));
            fittedBottom = scoresBottom - band - contentTop * fitted;
        }
        if (roomKept_) {
            scale = fitted;
            bottom = fittedBottom;
        }
        const float roomBottom = bottom + contentTop * scale;
        Lay(*hintArea,
            WindowBox((window.x - width) * 0.5f, roomBottom, width, scoresBottom - roomBottom));
    }
    LayoutRect rect = LayoutRect::Point({0.5f, 0.0f}, {0.0f, bottom}, area);
    rect.pivot = {0.5f, 0.0f};
    rect.localScale = {scale, scale, 1.0f};
    Lay(*modeArea, rect);
    Lay(*panelsArea, rect);
}

}  // namespace quorvel
