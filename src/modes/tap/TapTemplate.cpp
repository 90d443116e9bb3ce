/*
 * Reads the tap mode's editor values once and registers two templates that build their views from
 * them. RegisterTapTemplates loads the record, ReadTap and ReadBrick turn it into plain structs,
 * and each struct is copied into the builder its template runs later. BuildTap looks up "TapBrick"
 * by name for the controller, so that template has to be registered by the time a board is built.
 */
#include "modes/tap/TapTemplate.h"

#include <stdexcept>
#include <string>

#include "board/MoveHelper.h"
#include "board/NumberedBrick.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/ViewObject.h"
#include "modes/kit/BrickTemplate.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "modes/tap/GameController_Get11.h"
#include "modes/tap/TapKeys.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {

using namespace scene;

constexpr const char* Record = "templates/Tap";

// The easing stays outside the look because BuildBrick sets it on the NumberedBrick itself.
struct BrickValues {
    BrickLook look;
    Easing fallEasing = Easing::Linear;
};

struct TapValues {
    BoardValues board;
    Point2 cellSize;
    float cellCornerRadius = 0.0f;
    Sound merging;
    std::string hintLine;
    // Where the hand taps, from the board's centre.
    Point2 hintPosition;
};

// Matches the name exactly, so a misspelling throws instead of falling back to the linear default.
// The message puts "brick." before the key, so e must be the brick child, not the whole record.
Easing ReadEasing(const EditorValues& e, const std::string& key) {
    const std::string name = e.String(key);
    if (name == "linear") return Easing::Linear;
    if (name == "easeIn") return Easing::EaseIn;
    throw std::runtime_error(std::string(Record) + ": field 'brick." + key +
                             "' is not \"linear\" or \"easeIn\"");
}

void BuildBrick(ViewObject& root, const BrickValues& v) {
    NumberedBrick& brick = root.AddComponent<NumberedBrick>();
    brick.fallEasing = v.fallEasing;
    v.look.Build(root, brick);
}

void BuildTap(ViewObject& root, const TapValues& v) {
    GameController_Get11& game = root.AddComponent<GameController_Get11>();
    root.AddComponent<TapKeys>();
    game.brickTemplate = Resources::LoadTemplate("TapBrick");

    ViewObject& board = v.board.Build(root, game);

    // A well under every cell, so the gaps a merge leaves read as cells until the refill.
    ViewObject& wells = board.CreateChild("Cells", v.board.FieldRect());
    // The board's size shared out over its bricks: 600 wide with 5 columns gives 120, so column 0
    // is centred at 60 and column 4 at 540. Wells have their own size, and one smaller than this
    // leaves a gap between neighbours.
    const Point2 cell{v.board.size.x / static_cast<float>(v.board.bricksCount.x),
                      v.board.size.y / static_cast<float>(v.board.bricksCount.y)};
    for (int x = 0; x < v.board.bricksCount.x; ++x) {
        for (int y = 0; y < v.board.bricksCount.y; ++y) {
            const Point2 centre{(static_cast<float>(x) + 0.5f) * cell.x,
                                (static_cast<float>(y) + 0.5f) * cell.y};
            ViewObject& well =
                wells.CreateChild("Cell", LayoutRect::Point({0.0f, 0.0f}, centre, v.cellSize));
            AddShape(well, ShapeKind::RoundedRectangle, v.cellCornerRadius);
            Paint(well, ColorType::Empty);
        }
    }

    // New bricks wait above the board and fall in: the mask shows them only over the board,
    // with the padding as room for a bounce at the edge.
    v.board.AddField(board, game).AddComponent<RectMask>().extend = v.board.padding;

    // The hand taps a brick of the board.
    const Point2 tapped = v.board.position + v.hintPosition;
    AddFirstRunHint(board, "Hint.Tap", v.hintLine, tapped, tapped);

    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
}

TapValues ReadTap(const EditorValues& e) {
    TapValues v;
    v.board = BoardValues::From(e, 1, MaxBoardSide);
    EditorValues cell = e.Child("cell");
    v.cellSize = cell.Vector("size");
    v.cellCornerRadius = cell.Float("cornerRadius");
    v.merging = Sound::From(e.Child("sounds").Child("merging"));
    EditorValues hint = e.Child("hint");
    v.hintLine = hint.String("line");
    v.hintPosition = hint.Vector("position");
    return v;
}

BrickValues ReadBrick(const EditorValues& e) {
    EditorValues b = e.Child("brick");
    BrickValues v;
    v.look = BrickLook::From(b);
    // The shadow values must be set after BrickLook::From, whose result replaces the whole look.
    v.look.shadowColor = b.Color("shadowColor");
    v.look.shadowOffset = b.Vector("shadowOffset");
    // The face takes the taps, and nudges when a tap finds no group.
    v.look.faceTakesTaps = true;
    v.fallEasing = ReadEasing(b, "fallEasing");
    return v;
}

}  // namespace

void RegisterTapTemplates() {
    // Both structs are read before anything is registered, so a field that throws leaves neither
    // template behind.
    EditorValues e = EditorValues::Load(Record);
    const TapValues tap = ReadTap(e);
    const BrickValues brick = ReadBrick(e);
    // The builders capture by value because the local structs are gone once this function returns.
    Resources::RegisterTemplate({"TapBrick", LayoutRect::Point(Centre, {}, brick.look.face.size),
                                 [brick](ViewObject& root) { BuildBrick(root, brick); }});
    Resources::RegisterTemplate(
        {"Tap", LayoutRect::Stretch(), [tap](ViewObject& root) { BuildTap(root, tap); }});
}

}  // namespace quorvel
