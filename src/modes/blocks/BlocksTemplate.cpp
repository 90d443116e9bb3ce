#include "modes/blocks/BlocksTemplate.h"

#include <string>
#include <vector>

#include "board/NumberedBrick.h"
#include "board/PlacementPreview.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/ViewObject.h"
#include "modes/blocks/BlocksKeys.h"
#include "modes/blocks/FigureController.h"
#include "modes/blocks/GameController1010.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"

namespace quorvel {

namespace {

using namespace scene;

constexpr int MaxColors = 16;

struct BrickValues {
    Point2 size;
    float inset = 0.0f;
    float cornerRadius = 0.0f;
    float shadeDrop = 0.0f;
    ColorRgba shade, shine;
    Clips animator;
};

struct BlocksValues {
    BoardValues board;
    int maxColorIndex = 6;
    float emptyInset = 0.0f, emptyCornerRadius = 0.0f;
    std::vector<Point2> slots;
    float trayScale = 1.0f, verticalOffset = 0.0f, landingGap = 0.0f;
    std::string hintLine;
    Sound landing, merging;

    Point2 CellSize() const {
        return {board.size.x / static_cast<float>(board.bricksCount.x),
                board.size.y / static_cast<float>(board.bricksCount.y)};
    }
};

// The brick: a shade under its body, the body in the theme's colour for its index and a soft
// shine on its upper half. Everything sits in "Body", which the clear animation shrinks and
// fades; the brick's own rectangle stays one cell, as the fit test needs.
void BuildBrick(ViewObject& root, const BrickValues& v) {
    NumberedBrick& brick = root.AddComponent<NumberedBrick>();
    v.animator.AddTo(root);
    ViewObject& body = root.CreateChild("Body", LayoutRect::Stretch());
    const float i = v.inset;
    AddShape(
        body.CreateChild("Shade", LayoutRect::Stretch({i, i - v.shadeDrop}, {i, i + v.shadeDrop})),
        ShapeKind::RoundedRectangle, v.cornerRadius)
        .color = v.shade;
    ViewObject& image = body.CreateChild("Image", LayoutRect::Stretch({i, i}, {i, i}));
    brick.sprite = AddShape(image, ShapeKind::RoundedRectangle, v.cornerRadius);
    const float edge = i + v.cornerRadius * 0.45f;
    AddShape(
        body.CreateChild("Shine", LayoutRect::Stretch({edge, v.size.y * 0.52f}, {edge, i + 5.0f})),
        ShapeKind::RoundedRectangle, v.cornerRadius * 0.6f)
        .color = v.shine;
}

void BuildEmptyBrick(ViewObject& root, float inset, float cornerRadius) {
    Brick& brick = root.AddComponent<Brick>();
    ViewObject& image =
        root.CreateChild("Image", LayoutRect::Stretch({inset, inset}, {inset, inset}));
    // Background only: the board's empty cells take no input.
    brick.sprite = AddShape(image, ShapeKind::RoundedRectangle, cornerRadius);
    Paint(image, ColorType::Empty);
}

void BuildBlocks(ViewObject& root, const BlocksValues& v) {
    GameController1010& game = root.AddComponent<GameController1010>();
    root.AddComponent<BlocksKeys>();
    game.maxColorIndex = v.maxColorIndex;
    game.brickTemplate = Resources::LoadTemplate("BlocksBrick");
    game.emptyBrickTemplate = Resources::LoadTemplate("BlocksEmptyBrick");

    ViewObject& board = v.board.Build(root, game);
    ViewObject& field = v.board.AddField(board, game);
    game.placementPreview = AddPlacementPreview(field, game, v.emptyCornerRadius);

    // The slots come after the board, so a lifted figure is drawn over it. Each takes presses
    // anywhere in its four-by-four cells, not only on its bricks: a one-brick figure at tray
    // scale would be too small a target.
    const Point2 slotSize = v.CellSize() * 4.0f;
    for (size_t i = 0; i < v.slots.size(); ++i) {
        LayoutRect rect = LayoutRect::Point(Centre, v.slots[i], slotSize);
        rect.localScale = {v.trayScale, v.trayScale, 1.0f};
        std::string name = "Figure";
        name += std::to_string(i);
        ViewObject& slot = board.CreateChild(name, rect);
        AddShape(slot, ShapeKind::Rectangle, 0.0f, true).color = {0.0f, 0.0f, 0.0f, 0.0f};
        FigureController& figure = slot.AddComponent<FigureController>();
        figure.verticalOffset = v.verticalOffset;
        figure.landingGap = v.landingGap;
        figure.label = "Figure " + std::to_string(i + 1);
        game.figureControllers.emplace_back(figure);
    }

    // The hand carries the middle figure onto the middle of the board.
    if (!v.slots.empty())
        AddFirstRunHint(board, "Hint.Blocks", v.hintLine, v.slots[v.slots.size() / 2],
                        v.board.position);

    game.landingSfx = v.landing.AddTo(root, "LandingSfx");
    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
}

BlocksValues ReadBlocks(const EditorValues& e) {
    BlocksValues v;
    v.board = BoardValues::From(e, 1, MaxBoardSide);
    // A theme has at most this many brick colours worth telling apart.
    v.maxColorIndex = e.IntIn("maxColorIndex", 1, MaxColors);
    EditorValues empty = e.Child("emptyBrick");
    v.emptyInset = empty.Float("inset");
    v.emptyCornerRadius = empty.Float("cornerRadius");
    EditorValues tray = e.Child("tray");
    v.slots = tray.Vectors("slots");
    // Without a slot nothing could ever be placed.
    if (v.slots.empty()) tray.Fail("slots", "is empty");
    v.trayScale = tray.FloatIn("scale", 0.1f, 1.0f);
    v.verticalOffset = tray.Float("verticalOffset");
    v.landingGap = tray.Float("landingGap");
    v.hintLine = e.String("hint");
    EditorValues sounds = e.Child("sounds");
    v.landing = Sound::From(sounds.Child("landing"));
    v.merging = Sound::From(sounds.Child("merging"));
    return v;
}

BrickValues ReadBrick(const EditorValues& e, Point2 size) {
    EditorValues b = e.Child("brick");
    BrickValues v;
    v.size = size;
    v.inset = b.Float("inset");
    v.cornerRadius = b.Float("cornerRadius");
    v.shadeDrop = b.Float("shadeDrop");
    v.shade = b.Color("shade");
    v.shine = b.Color("shine");
    v.animator = Clips::From(b, "animator");
    return v;
}

}  // namespace

int BlocksColorsCount() {
    return ReadBlocks(EditorValues::Load("templates/Blocks")).maxColorIndex;
}

void RegisterBlocksTemplates() {
    EditorValues e = EditorValues::Load("templates/Blocks");
    const BlocksValues blocks = ReadBlocks(e);
    const Point2 cell = blocks.CellSize();
    const BrickValues brick = ReadBrick(e, cell);

    Resources::RegisterTemplate({"BlocksBrick", LayoutRect::Point(Centre, {}, cell),
                                 [brick](ViewObject& root) { BuildBrick(root, brick); }});
    const float inset = blocks.emptyInset;
    const float corner = blocks.emptyCornerRadius;
    Resources::RegisterTemplate(
        {"BlocksEmptyBrick", LayoutRect::Point(Centre, {}, cell),
         [inset, corner](ViewObject& root) { BuildEmptyBrick(root, inset, corner); }});
    Resources::RegisterTemplate({"Blocks", LayoutRect::Stretch(),
                                 [blocks](ViewObject& root) { BuildBlocks(root, blocks); }});
}

}  // namespace quorvel
