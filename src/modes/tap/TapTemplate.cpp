#include "modes/tap/TapTemplate.h"

#include <stdexcept>
#include <string>

#include "board/MoveHelper.h"
#include "board/NumberedBrick.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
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

struct BrickValues {
    Point2 size;
    float cornerRadius = 0.0f;
    float labelSize = 0.0f;
    ColorRgba shadowColor;
    Point2 shadowOffset;
    float moveDuration = 0.0f;
    Easing fallEasing = Easing::Linear;
    Clips animator;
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

Easing ReadEasing(const EditorValues& e, const std::string& key) {
    const std::string name = e.String(key);
    if (name == "linear") return Easing::Linear;
    if (name == "easeIn") return Easing::EaseIn;
    throw std::runtime_error(std::string(Record) + ": field 'brick." + key +
                             "' is not \"linear\" or \"easeIn\"");
}

// The brick: a shadow, and the face (which takes the taps and nudges) with the number.
void BuildBrick(ViewObject& root, const BrickValues& v) {
    NumberedBrick& brick = root.AddComponent<NumberedBrick>();
    brick.moveDuration = v.moveDuration;
    brick.fallEasing = v.fallEasing;
    v.animator.AddTo(root);

    ViewObject& shadow =
        root.CreateChild("Shadow", LayoutRect::Point(Centre, v.shadowOffset, v.size));
    AddShape(shadow, ShapeKind::RoundedRectangle, v.cornerRadius).color = v.shadowColor;

    ViewObject& face = root.CreateChild("Image", LayoutRect::Stretch());
    brick.sprite = AddShape(face, ShapeKind::RoundedRectangle, v.cornerRadius, true);
    ViewObject& label = face.CreateChild("Label", LayoutRect::Stretch());
    brick.label = AddLabel(label, "", v.labelSize);
}

void BuildTap(ViewObject& root, const TapValues& v) {
    GameController_Get11& game = root.AddComponent<GameController_Get11>();
    root.AddComponent<TapKeys>();
    game.brickTemplate = Resources::LoadTemplate("TapBrick");

    ViewObject& board = v.board.Build(root, game);

    // A well under every cell, so the gaps a merge leaves read as cells until the refill.
    ViewObject& wells = board.CreateChild("Cells", v.board.FieldRect());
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
    ViewObject& field = board.CreateChild("Field", v.board.FieldRect());
    field.AddComponent<RectMask>().extend = v.board.padding;
    game.fieldTransform = field;

    // The hand taps a brick of the board, under the rule on the top rows.
    const Point2 tapped = v.board.position + v.hintPosition;
    AddFirstRunHint(board, "Hint.Tap", v.hintLine, tapped, tapped,
                    v.board.position + Point2{0.0f, v.board.size.y * 0.5f - 90.0f});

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
    v.size = b.Vector("size");
    v.cornerRadius = b.Float("cornerRadius");
    v.labelSize = b.Float("labelSize");
    v.shadowColor = b.Color("shadowColor");
    v.shadowOffset = b.Vector("shadowOffset");
    v.moveDuration = b.Float("moveDuration");
    v.fallEasing = ReadEasing(b, "fallEasing");
    v.animator = Clips::From(b, "animator");
    return v;
}

}  // namespace

void RegisterTapTemplates() {
    EditorValues e = EditorValues::Load(Record);
    const TapValues tap = ReadTap(e);
    const BrickValues brick = ReadBrick(e);
    Resources::RegisterTemplate({"TapBrick", LayoutRect::Point(Centre, {}, brick.size),
                                 [brick](ViewObject& root) { BuildBrick(root, brick); }});
    Resources::RegisterTemplate(
        {"Tap", LayoutRect::Stretch(), [tap](ViewObject& root) { BuildTap(root, tap); }});
}

}  // namespace quorvel
