/*
 * Places the main scene's parts afresh whenever the window's size or the theme panel's state
 * differs from what was last applied. Apply picks the arrangement, gives its reference size to the
 * engine, measures the canvas, then writes the rectangles of the columns, banner, mode areas and
 * hint bands. In portrait with the theme panel open, a last step moves and scales the mode areas,
 * measuring the board against the area just placed. Unset references are skipped.
 */
#include "app/MainLayout.h"

#include <algorithm>

#include "app/GameSelector.h"
#include "engine/Engine.h"

namespace quorvel {

namespace {

constexpr float ModeHeight = MainLayout::ModeTop - MainLayout::ModeBottom;
// Negative (-138.5), as a mode reaches further below its area's centre than above it; placements
// subtract this to centre the mode itself, not its area.
constexpr float ModeMiddle = (MainLayout::ModeTop + MainLayout::ModeBottom) * 0.5f;
constexpr float TopPart = MainLayout::HintBandTop + MainLayout::HintBandHeight;
// Between the board and the theme panel's sheet.
constexpr float SheetClearance = 12.0f;

float ScaleFor(Point2 window, Point2 reference) {
    return std::min(window.x / reference.x, window.y / reference.y);
}

// Standing in the middle of its parent's width at `x`, its whole height.
LayoutRect ColumnRect(float x, float width) {
    LayoutRect rect = LayoutRect::Stretch();
    rect.anchorMin.x = rect.anchorMax.x = 0.5f;
    rect.anchoredPosition.x = x;
    rect.sizeDelta.x = width;
    return rect;
}

// The vertical extent of the object in the mode area's own units, about the area's centre.
std::pair<float, float> ExtentInArea(const ViewObject& object, const ViewObject& area) {
    // The inverse takes out the area's own position and scale, so the extent is the same wherever
    // the area stands.
    const Affine2 toArea = area.WorldMatrix().Inverse();
    float low = 0.0f, high = 0.0f;
    bool first = true;
    for (Point2 corner : object.GetWorldCorners()) {
        const float y = toArea.Apply(corner).y;
        low = first ? y : std::min(low, y);
        high = first ? y : std::max(high, y);
        first = false;
    }
    return {low, high};
}

}  // namespace

MainLayout::Arrangement MainLayout::For(Point2 window) {
    // A 640 × 360 window fits side by side (2200 × 1265) at about 0.285 and portrait (1080 × 2093)
    // at 0.172, so side by side wins; a tie goes to portrait.
    return ScaleFor(window, ReferenceSize(Arrangement::SideBySide)) >
                   ScaleFor(window, ReferenceSize(Arrangement::Portrait))
               ? Arrangement::SideBySide
               : Arrangement::Portrait;
}

void MainLayout::Update() {
    const bool themes = themePanel && themePanel->IsOn();
    if (Engine::Current().ScreenSize() != appliedScreen_ || themes != appliedThemes_) Apply();
}

void MainLayout::Apply() {
    Engine& engine = Engine::Current();
    appliedScreen_ = engine.ScreenSize();
    appliedThemes_ = themePanel && themePanel->IsOn();
    arrangement_ = For(appliedScreen_);
    // Must come before the canvas is measured, whose size in layout units depends on it.
    engine.SetReferenceSize(ReferenceSize(arrangement_));
    const Point2 canvas = engine.Canvas().RectSize();

    if (arrangement_ == Arrangement::SideBySide) {
        const float columnX = (ModeAreaWidth + SideGap) * 0.5f;
        PlaceColumns(columnX);
        if (bannerSlot) bannerSlot->Rect() = ColumnRect(columnX, ColumnWidth);
        PlaceModeAreas({-(ColumnWidth + SideGap) * 0.5f, -ModeMiddle});
        PlaceHintBands(HintBandTop, canvas.y - NavigationHeight);
        return;
    }
    PlaceColumns(0.0f);
    if (bannerSlot) bannerSlot->Rect() = LayoutRect::Stretch();
    // The mode's board and pieces stand in the middle of what the column leaves free, so in a
    // taller window the extra height goes above the board and below the pieces.
    const float middleFromTop = (TopPart + canvas.y - NavigationHeight) * 0.5f;
    // On a canvas 2093 high the middle is 1168.5 down, so the centre is 1046.5 - 1168.5 + 138.5 =
    // 16.5, and the mode's top edge lands 544 below the canvas's top, where the hint band ends.
    PlaceModeAreas({0.0f, canvas.y * 0.5f - middleFromTop - ModeMiddle});
    PlaceHintBands(HintBandTop, middleFromTop - ModeHeight * 0.5f);
    if (appliedThemes_) {
        float scale = 1.0f;
        const float y = LiftedForThemes(canvas.y * 0.5f - middleFromTop - ModeMiddle, scale);
        for (const Ref<ViewObject>& area : modeAreas) {
            if (!area) continue;
            area->Rect().anchoredPosition.y = y;
            area->Rect().localScale = {scale, scale, 1.0f};
        }
    }
}

void MainLayout::PlaceColumns(float x) {
    for (const Ref<ViewObject>& column : columns)
        if (column) column->Rect() = ColumnRect(x, ColumnWidth);
}

void MainLayout::PlaceModeAreas(Point2 centre) {
    for (const Ref<ViewObject>& area : modeAreas) {
        if (!area) continue;
        area->Rect() = LayoutRect::Point({0.5f, 0.5f}, centre, {ModeAreaWidth, ModeAreaHeight});
    }
}

// Both arguments are distances down from the column's top, so `bottom` is the larger.
void MainLayout::PlaceHintBands(float top, float bottom) {
    for (const Ref<ViewObject>& band : hintBands) {
        if (!band) continue;
        LayoutRect rect = LayoutRect::Point({0.5f, 1.0f}, {0.0f, -top},
                                            {ColumnWidth - 2.0f * Margin, bottom - top});
        // Hangs the band down from `top`; a centred pivot would put half of it above that line.
        rect.pivot = {0.5f, 1.0f};
        band->Rect() = rect;
    }
}

float MainLayout::LiftedForThemes(float centreY, float& scale) const {
    scale = 1.0f;
    if (modeAreas.empty() || !modeAreas.front() || !selector || !selector->currentGame)
        return centreY;
    const ViewObject* board = selector->currentGame->Object().FindChild("FieldBackground");
    if (!board) return centreY;
    const ViewObject& area = *modeAreas.front();
    const auto [low, high] = ExtentInArea(*board, area);
    const float canvasHalf = Engine::Current().Canvas().RectSize().y * 0.5f;
    // In the canvas' units about its centre, y up: under the scores, over the sheet.
    const float ceiling = canvasHalf - HintBandTop;
    const float floor = -canvasHalf + themeSheetHeight + SheetClearance;
    // A board that already clears the sheet keeps its place and full size.
    if (centreY + low >= floor) return centreY;
    // Only ever shrinks. With floor -100, ceiling 600 and a board from -300 to 500, the scale is
    // 700 / 800 = 0.875 and the centre 250 - 100 * 0.875 = 162.5, which puts the board's edges
    // exactly on -100 and 600.
    scale = std::min(1.0f, (ceiling - floor) / (high - low));
    return (ceiling + floor) * 0.5f - (low + high) * 0.5f * scale;
}

}  // namespace quorvel
