#include "modes/path/PathTemplate.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/NumberedBrick.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "modes/kit/BrickTemplate.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "modes/path/GameController.h"
#include "modes/path/GameControllerHexagonal.h"
#include "modes/path/NoPathWarning.h"
#include "modes/path/PathKeys.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {

using namespace scene;

struct BrickValues {
    BrickLook look;
    float selectionOutline = 0.0f;
};

struct PathValues {
    bool hexagonal = false;
    BoardValues board;
    int bricksToMerge = 4;
    int nextBricksCount = 3;
    CellShape empty;
    PanelValues preview;
    float previewSpacing = 0.0f, captionWidth = 0.0f;
    std::string hintLine;
    Point2 hintFrom, hintTo;
    float markSize = 0.0f;
    std::string markSprite;
    Clips warningAnimator;
    Sound click, landing, merging;
};

// Takes the taps over a cell's whole share of the board, gaps included, and draws nothing.
const ColorRgba Clear{1.0f, 1.0f, 1.0f, 0.0f};

// The cell's share of the board: the hexagonal board's rows leave half a row for the shifted
// columns.
Point2 Pitch(const PathValues& v) {
    const float rows = static_cast<float>(v.board.bricksCount.y) + (v.hexagonal ? 0.5f : 0.0f);
    return {v.board.size.x / static_cast<float>(v.board.bricksCount.x), v.board.size.y / rows};
}

// A numbered brick, as large as its cell's share of the board so that it takes every tap
// there: its shadow, the selection halo (shown by "Blink"), and the image with the
// number, which the clips scale and flash.
void BuildBrick(ViewObject& root, const BrickValues& v) {
    AddShape(root, ShapeKind::Rectangle, 0.0f, true).color = Clear;
    NumberedBrick& brick = root.AddComponent<NumberedBrick>();
    const CellShape halo = v.look.face.Grown(v.selectionOutline);
    v.look.Build(root, brick, [&root, &halo] {
        ViewObject& selection =
            root.CreateChild("Selection", LayoutRect::Point(Centre, {}, halo.size));
        halo.AddTo(selection);
        Paint(selection, ColorType::Text);
        selection.groupAlpha = 0.0f;
    });
}

void BuildEmptyBrick(ViewObject& root, const CellShape& look) {
    AddShape(root, ShapeKind::Rectangle, 0.0f, true).color = Clear;
    Brick& brick = root.AddComponent<Brick>();
    ViewObject& image = root.CreateChild("Image", LayoutRect::Point(Centre, {}, look.size));
    brick.sprite = look.AddTo(image);
    Paint(image, ColorType::Empty);
}

// The preview row: a plate with its caption on the left and the bricks laid out beside it.
Ref<ViewObject> BuildPreview(ViewObject& board, const PathValues& v) {
    const PanelValues& p = v.preview;
    ViewObject& plate = p.Build(board, "NextPlate");
    const float inset = p.cornerRadius * 0.5f;
    AddText(plate, "Caption",
            LayoutRect::Point({0.0f, 0.5f}, {inset + v.captionWidth * 0.5f, 0.0f},
                              {v.captionWidth, p.captionSize * 1.4f}),
            p.caption, p.captionSize);
    ViewObject& row = plate.CreateChild(
        "NextBricks", LayoutRect::Stretch({inset + v.captionWidth, 0.0f}, {inset, 0.0f}));
    row.AddComponent<HorizontalLayoutGroup>().spacing = v.previewSpacing;
    return Ref<ViewObject>(row);
}

// The "no way" mark over the board's middle, hidden until the warning plays.
void BuildMark(ViewObject& board, const PathValues& v) {
    ViewObject& mark = board.CreateChild(
        "NoWay", LayoutRect::Point(Centre, v.board.position, {v.markSize, v.markSize}));
    AddShape(mark, ShapeKind::Circle);
    Paint(mark, ColorType::Field);
    const float inset = v.markSize * 0.14f;
    AddIcon(mark, "Icon", LayoutRect::Stretch({inset, inset}, {inset, inset}), v.markSprite);
    mark.groupAlpha = 0.0f;
}

template <typename Controller>
void BuildPath(ViewObject& root, const PathValues& v, const std::string& id) {
    Controller& game = root.AddComponent<Controller>();
    root.AddComponent<PathKeys>();
    game.bricksToMerge = v.bricksToMerge;
    game.nextBricksCount = v.nextBricksCount;
    game.brickTemplate = Resources::LoadTemplate(id + "Brick");
    game.emptyBrickTemplate = Resources::LoadTemplate(id + "EmptyBrick");

    v.board.Apply(game, root);
    // The focus outlines the hexagon a cell is drawn as.
    if (v.hexagonal) game.cellHexagon = v.empty.size;
    // The board shrinks as a whole (the selector's size clips); its shaker is what the warning
    // shakes.
    ViewObject& board = root.CreateChild("Board", LayoutRect::Stretch());
    ViewObject& shaker = board.CreateChild("Shaker", LayoutRect::Stretch());
    // The hexagons reach past the columns' share by their corners; the plate covers them.
    const Point2 overhang{std::max(0.0f, v.empty.size.x - Pitch(v).x),
                          std::max(0.0f, v.empty.size.y - Pitch(v).y)};
    const Point2 padding{v.board.padding * 2.0f, v.board.padding * 2.0f};
    ViewObject& background = shaker.CreateChild(
        BoardValues::PlateName,
        LayoutRect::Point(Centre, v.board.position, v.board.size + overhang + padding));
    AddShape(background, ShapeKind::RoundedRectangle, v.board.cornerRadius);
    Paint(background, ColorType::Field);
    v.board.AddField(shaker, game);

    BuildMark(board, v);
    NoPathWarning& warning = board.AddComponent<NoPathWarning>();
    warning.gameController = Ref<GameController>(game);
    v.warningAnimator.AddTo(board);

    game.nextBricksParent = BuildPreview(board, v);

    // The hand takes a brick across the board to an empty cell.
    AddFirstRunHint(board, "Hint." + id, v.hintLine, v.board.position + v.hintFrom,
                    v.board.position + v.hintTo);

    game.clickSfx = v.click.AddTo(root, "ClickSfx");
    game.landingSfx = v.landing.AddTo(root, "LandingSfx");
    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
}

PathValues ReadPath(const EditorValues& e) {
    PathValues v;
    v.hexagonal = e.Bool("hexagonal");
    v.board = BoardValues::From(e, 1, MaxBoardSide);
    const int cells = v.board.bricksCount.x * v.board.bricksCount.y;
    // A group needs two bricks at least and can be no larger than the board.
    v.bricksToMerge = e.IntIn("bricksToMerge", 2, std::max(2, cells));
    v.nextBricksCount = e.IntIn("nextBricksCount", 1, cells);
    EditorValues empty = e.Child("emptyBrick");
    v.empty = {empty.Vector("size"), empty.Float("cornerRadius"), empty.String("sprite")};
    EditorValues preview = e.Child("preview");
    v.preview = PanelValues::From(preview);
    v.previewSpacing = preview.Float("spacing");
    v.captionWidth = preview.Float("captionWidth");
    EditorValues hint = e.Child("hint");
    v.hintLine = hint.String("line");
    v.hintFrom = hint.Vector("from");
    v.hintTo = hint.Vector("to");
    EditorValues warning = e.Child("warning");
    v.markSize = warning.Float("markSize");
    v.markSprite = warning.String("sprite");
    v.warningAnimator = Clips::From(warning, "animator");
    EditorValues sounds = e.Child("sounds");
    v.click = Sound::From(sounds.Child("click"));
    v.landing = Sound::From(sounds.Child("landing"));
    v.merging = Sound::From(sounds.Child("merging"));
    return v;
}

BrickValues ReadBrick(const EditorValues& e) {
    EditorValues b = e.Child("brick");
    BrickValues v;
    v.look = BrickLook::From(b);
    v.look.face.sprite = b.String("sprite");
    v.look.labelInset = b.Float("labelMargin");
    v.look.shadowOffset = {0.0f, -b.Float("shadowOffset")};
    // The brick fills its cell's share and takes the taps there; the face sits in the middle.
    v.look.faceFillsBrick = false;
    v.selectionOutline = b.Float("selectionOutline");
    return v;
}

// The mode `id`'s board "<id>", its brick "<id>Brick" and empty cell "<id>EmptyBrick", from
// templates/<id>.
void RegisterPath(const std::string& id) {
    EditorValues e = EditorValues::Load("templates/" + id);
    const PathValues path = ReadPath(e);
    // Merges multiply by it, and a resumed board may hold powers of two only.
    if ((path.bricksToMerge & (path.bricksToMerge - 1)) != 0)
        throw std::runtime_error("templates/" + id + ": field 'bricksToMerge' is no power of two");
    const Point2 pitch = Pitch(path);
    const BrickValues brick = ReadBrick(e);

    Resources::RegisterTemplate({id + "Brick", LayoutRect::Point(Centre, {}, pitch),
                                 [brick](ViewObject& root) { BuildBrick(root, brick); }});
    const CellShape empty = path.empty;
    Resources::RegisterTemplate({id + "EmptyBrick", LayoutRect::Point(Centre, {}, pitch),
                                 [empty](ViewObject& root) { BuildEmptyBrick(root, empty); }});
    Resources::RegisterTemplate({id, LayoutRect::Stretch(), [path, id](ViewObject& root) {
                                     if (path.hexagonal)
                                         BuildPath<GameControllerHexagonal>(root, path, id);
                                     else
                                         BuildPath<GameController>(root, path, id);
                                 }});
}

}  // namespace

void RegisterPathTemplates() {
    RegisterPath("Path");
}

void RegisterPathHexTemplates() {
    RegisterPath("PathHex");
}

}  // namespace quorvel
