#pragma once
// Where the main scene's parts stand for the window's shape. Each part keeps its size in layout
// units; what changes is the arrangement, and with it the engine's reference size:
//   - the portrait column: the banner, the bar, the scores and the hint's band above the mode's
//     area, the carousel below it;
//   - side by side, for a window wide enough that the column would come out small: the mode's
//     area at the window's full height, beside a column of the rest.
// The arrangement whose parts come out larger is the one used, so a phone held either way and
// a desktop window of any shape show the parts as large as they can be. While the theme panel
// is open the board is lifted clear of its sheet.

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ViewObject.h"

namespace quorvel {

class GameSelector;

class MainLayout : public Component {
public:
    // Layout units. Every control is at least this tall and wide, and every text at least this
    // large: on the smallest phone the arrangements are made for (360 × 640 CSS pixels, either
    // way up) that is 44 and 12 CSS pixels.
    static constexpr float ControlSize = 146.0f;
    static constexpr float MinTextSize = 40.0f;
    static constexpr float ColumnWidth = 1080.0f;
    static constexpr float Margin = 28.0f;
    // From the column's top: the banner, the bar, the scores (caption and value), the band
    // between them and the board where the first-run hint and notices stand.
    static constexpr float BannerHeight = 150.0f;
    static constexpr float BarTop = BannerHeight + 6.0f;
    static constexpr float ScoresTop = BarTop + ControlSize + 4.0f;
    static constexpr float ScoresHeight = 126.0f;
    static constexpr float HintBandTop = ScoresTop + ScoresHeight;
    static constexpr float HintBandHeight = 112.0f;
    // From the column's bottom: the page dots, and above them the arrows with the mode's name.
    static constexpr float DotsY = ControlSize * 0.5f;
    static constexpr float ArrowsY = ControlSize * 1.5f + 4.0f;
    static constexpr float NavigationHeight = ControlSize * 2.0f + 8.0f;
    // What every mode's board and pieces take of its area, about the area's centre, with a
    // little room around them.
    static constexpr float ModeTop = 486.0f;
    static constexpr float ModeBottom = -763.0f;
    static constexpr float ModeAreaWidth = 1080.0f;
    static constexpr float ModeAreaHeight = 1920.0f;
    // Between the mode's area and the column beside it, and above and below the mode there.
    static constexpr float SideGap = 40.0f;
    static constexpr float SideMargin = 8.0f;

    enum class Arrangement { Portrait, SideBySide };
    static Arrangement For(Point2 window);
    // The layout units the arrangement takes; the whole window's, at its scale.
    static constexpr Point2 ReferenceSize(Arrangement arrangement) {
        const float modeHeight = ModeTop - ModeBottom;
        if (arrangement == Arrangement::Portrait)
            return {ColumnWidth, HintBandTop + HintBandHeight + modeHeight + NavigationHeight};
        return {ModeAreaWidth + SideGap + ColumnWidth, modeHeight + 2.0f * SideMargin};
    }

    // Placed as the column: the HUD's column and the columns of the layers over it.
    std::vector<Ref<ViewObject>> columns;
    // Placed as the mode's area: the board's layer's area and the panels' area over it.
    std::vector<Ref<ViewObject>> modeAreas;
    // The banner's layer: the window's top edge in the portrait column, the column's beside
    // the board.
    Ref<ViewObject> bannerSlot;
    // The band between the scores and the board (beside the board, between the scores and the
    // carousel): the hint's region in the HUD's column, and the same rectangle in the columns
    // over it (the notices').
    std::vector<Ref<ViewObject>> hintBands;
    // Open while the theme panel is; the height its sheet takes from the window's bottom.
    Ref<Toggle> themePanel;
    float themeSheetHeight = 0.0f;
    // Whose current board the theme panel lifts.
    Ref<GameSelector> selector;

    Arrangement Current() const { return arrangement_; }

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    void Apply();
    void PlaceColumns(float x);
    void PlaceModeAreas(Point2 centre);
    void PlaceHintBands(float top, float bottom);
    // The mode area's centre in portrait, lifted (and the area scaled down) so that the board
    // stands between the scores and the theme panel's sheet while that is open.
    float LiftedForThemes(float centreY, float& scale) const;

    Arrangement arrangement_ = Arrangement::Portrait;
    Point2 appliedScreen_{};
    bool appliedThemes_ = false;
};

}  // namespace quorvel
