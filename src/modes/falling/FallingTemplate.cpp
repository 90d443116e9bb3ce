/*
 * Reads the editor values into plain structs and registers three view builders that carry copies
 * of them. The builder of the whole mode creates the controller first, because the helpers after
 * it hand their objects to its fields: the preview point, the column parent, the landing preview
 * and the sounds. The controller's Start later fills those places with bricks and strips made from
 * the other two templates.
 */
#include "modes/falling/FallingTemplate.h"

#include <string>

#include "board/NumberedBrick.h"
#include "board/PlacementPreview.h"
#include "board/SquareGeometry.h"
#include "engine/Control.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "modes/falling/FallingKeys.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/PointerInputController.h"
#include "modes/falling/StandaloneInputController.h"
#include "modes/falling/TapInputController.h"
#include "modes/kit/BrickTemplate.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"

namespace quorvel {

namespace {

using namespace scene;

// Holds what BuildFalling needs, so building a view does not read the editor file again.
// ReadFalling replaces the defaults given here.
struct FallingValues {
    BoardValues board;
    float speed = 1.0f, fallSpeed = 10.0f;
    bool spawnColumns = true;
    float columnCornerRadius = 0.0f;
    PanelValues preview;
    PanelValues swipe;
    float swipeArrowSize = 0.0f;
    float swipeThreshold = 0.0f, moveThreshold = 0.0f;
    float previewCornerRadiusOnBoard = 0.0f;
    std::string hintLine;
    Sound landing, merging;
};

// A column strip: the lane's shade, and what a tap on the column hits.
void BuildColumn(ViewObject& root, float cornerRadius) {
    Brick& brick = root.AddComponent<Brick>();
    // SpawnColumns reaches the strip's shape through this field to set its alpha; a strip without
    // it would keep the template's look.
    brick.sprite = AddShape(root, ShapeKind::RoundedRectangle, cornerRadius, true);
    // The mode sets each strip's own transparency.
    Paint(root, ColorType::Empty, 0, false);
}

void BuildPreview(ViewObject& board, GameController_2048Bricks& game, const FallingValues& v) {
    const PanelValues& p = v.preview;
    ViewObject& panel = p.Build(board, "NextPanel");
    AddText(
        panel, "Caption",
        LayoutRect::Point({0.5f, 1.0f}, {0.0f, -p.captionSize}, {p.size.x, p.captionSize * 1.4f}),
        p.caption, p.captionSize);
    // The brick sits in the panel's square below the caption.
    const float side = p.size.x;
    // The square is as wide as the panel and raised by half its side to stand on the bottom edge:
    // for a panel 160 wide, its centre lies 80 up. The caption therefore needs a panel taller than
    // it is wide.
    ViewObject& point = panel.CreateChild(
        "NextBrickPoint", LayoutRect::Point({0.5f, 0.0f}, {0.0f, side * 0.5f}, {side, side}));
    // Start creates the preview brick under this point, so it has to be set while the view is
    // being built.
    game.nextBrickPoint = point;
}

// The swipe area under the board, with arrows that say what it does.
void BuildSwipeArea(ViewObject& board, const FallingValues& v) {
    ViewObject& area = v.swipe.Build(board, "SwipeArea", true);
    const float arrow = v.swipeArrowSize;
    // Distance from the area's side to the arrow's centre. With an arrow of 40 and a corner radius
    // of 20 it is 20 + 10 = 30, which leaves 10 free outside the arrow.
    const float edge = arrow * 0.5f + v.swipe.cornerRadius * 0.5f;
    AddIcon(area, "Left", LayoutRect::Point({0.0f, 0.5f}, {edge, 0.0f}, {arrow, arrow}),
            "arrow_left");
    AddIcon(area, "Right", LayoutRect::Point({1.0f, 0.5f}, {-edge, 0.0f}, {arrow, arrow}),
            "arrow_right");
    // The inset of two arrow sizes keeps the caption off the arrows: with the numbers above it
    // starts at 80, while the arrow ends at 50.
    AddText(area, "Caption", LayoutRect::Stretch({arrow * 2.0f, 0.0f}, {arrow * 2.0f, 0.0f}),
            v.swipe.caption, v.swipe.captionSize);
    PointerInputController& input = area.AddComponent<PointerInputController>();
    Control& strip = area.AddComponent<Control>();
    strip.role = "area";
    strip.label = v.swipe.caption;
    input.swipeThreshold = v.swipeThreshold;
    input.moveThreshold = v.moveThreshold;
}

void BuildFalling(ViewObject& root, const FallingValues& v) {
    GameController_2048Bricks& game = root.AddComponent<GameController_2048Bricks>();
    root.AddComponent<FallingKeys>();
    // Sets the pace of the first step only. MoveDown and SpawnNextBrick put StepSpeed in its
    // place, and OnDown puts DownSpeed.
    game.speed = v.speed;
    game.fallSpeed = v.fallSpeed;
    game.spawnColumns = v.spawnColumns;
    // Both templates are looked up by name, so they have to be registered before this builder
    // runs.
    game.brickTemplate = Resources::LoadTemplate("FallingBrick");
    game.columnTemplate = Resources::LoadTemplate("FallingColumn");

    ViewObject& board = v.board.Build(root, game);

    // The strips lie under the bricks and take the taps on the board.
    ViewObject& columns = board.CreateChild("Columns", v.board.FieldRect());
    columns.AddComponent<TapInputController>();
    game.columnsParent = columns;
    ViewObject& field = v.board.AddField(board, game);
    game.placementPreview = AddPlacementPreview(field, game, v.previewCornerRadiusOnBoard);

    BuildPreview(board, game, v);
    BuildSwipeArea(board, v);
    root.CreateChild("Keyboard").AddComponent<StandaloneInputController>();

    // The hand drags the entering brick over the strips to the last column.
    auto cellCentre = [&v](GridCoord c) {
        // Half the size back from the board's position is its lower left corner, the origin that
        // brick positions count from.
        return v.board.position - v.board.size * 0.5f +
               SquareGeometry::GetBrickPosition(ToPoint2(c), v.board.size, v.board.bricksCount,
                                                Centre);
    };
    // Rows count from the bottom, so this is the entry row. On a board five columns wide the hint
    // runs from column 2 to column 4.
    const int top = v.board.bricksCount.y - 1;
    AddFirstRunHint(board, "Hint.Falling", v.hintLine, cellCentre({v.board.bricksCount.x / 2, top}),
                    cellCentre({v.board.bricksCount.x - 1, top}));

    game.landingSfx = v.landing.AddTo(root, "LandingSfx");
    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
}

FallingValues ReadFalling(const EditorValues& e) {
    FallingValues v;
    // The starting row holds 2 … 2^columns, and the entering brick needs a row above it.
    v.board = BoardValues::From(e, 2, 30);
    // Steps per second: a step takes their inverse.
    v.speed = e.FloatIn("speed", 0.1f, 60.0f);
    // The lower limit also keeps Update from dividing by zero: 0.1 makes a step last 10 seconds,
    // 60 about 0.017.
    v.fallSpeed = e.FloatIn("fallSpeed", 0.1f, 60.0f);
    v.spawnColumns = e.Bool("spawnColumns");
    v.columnCornerRadius = e.Child("column").Float("cornerRadius");
    v.previewCornerRadiusOnBoard = e.Child("landingCell").Float("cornerRadius");
    EditorValues hint = e.Child("hint");
    v.hintLine = hint.String("line");
    v.preview = PanelValues::From(e.Child("preview"));
    EditorValues swipe = e.Child("swipeArea");
    v.swipe = PanelValues::From(swipe);
    v.swipeArrowSize = swipe.Float("arrowSize");
    v.swipeThreshold = swipe.FloatIn("swipeThreshold", 0.0f, 1000.0f);
    // Zero would raise a command on every pointer move.
    v.moveThreshold = swipe.FloatIn("moveThreshold", 1.0f, 1000.0f);
    EditorValues sounds = e.Child("sounds");
    v.landing = Sound::From(sounds.Child("landing"));
    v.merging = Sound::From(sounds.Child("merging"));
    return v;
}

// Nothing of the brick takes the pointer: the column strip under it must.
BrickLook ReadBrick(const EditorValues& e) {
    EditorValues b = e.Child("brick");
    BrickLook look = BrickLook::From(b);
    look.labelInset = b.Float("labelInset");
    // The shadow is the same for each brick and not an editor value: black at a quarter of full
    // opacity, 6 units lower than the brick.
    look.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
    look.shadowOffset = {0.0f, -6.0f};
    return look;
}

}  // namespace

void RegisterFallingTemplates() {
    // All reading is done before the first registration, so a bad value throws while none of the
    // three templates is registered yet.
    EditorValues e = EditorValues::Load("templates/Falling");
    const FallingValues falling = ReadFalling(e);
    const BrickLook brick = ReadBrick(e);

    // The builders run after this function has returned, so they capture their values by copy;
    // references to these locals would dangle.
    Resources::RegisterTemplate(
        {"FallingBrick", LayoutRect::Point(Centre, {}, brick.face.size),
         [brick](ViewObject& root) { brick.Build(root, root.AddComponent<NumberedBrick>()); }});
    // Copied out so that the strip's builder carries one number instead of the whole set of
    // values.
    const float columnCorner = falling.columnCornerRadius;
    // The size is only a start: SpawnColumns gives each strip the width of a column and the height
    // of the field.
    Resources::RegisterTemplate(
        {"FallingColumn", LayoutRect::Point(Centre, {}, {100.0f, 100.0f}),
         [columnCorner](ViewObject& root) { BuildColumn(root, columnCorner); }});
    Resources::RegisterTemplate({"Falling", LayoutRect::Stretch(),
                                 [falling](ViewObject& root) { BuildFalling(root, falling); }});
}

}  // namespace quorvel
