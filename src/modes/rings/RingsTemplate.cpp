#include "modes/rings/RingsTemplate.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Brick.h"
#include "board/PlacementPreview.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/ViewObject.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/EffectTemplates.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "modes/rings/GameController_Rings.h"
#include "modes/rings/NextRingController.h"
#include "modes/rings/Ring.h"
#include "modes/rings/RingsController.h"
#include "modes/rings/RingsKeys.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {

using namespace scene;

constexpr float Radians = 0.017453292f;
// A sanity bound: no theme has room for more ring colours and marks than this.
constexpr int MaxColors = 64;

// One ring position: its outer diameter and band, and where its marks sit on the band.
struct RingValues {
    float size = 0.0f;
    float thickness = 0.0f;
    float markSize = 0.0f;
    std::vector<float> markAngles;
};

struct CellValues {
    Point2 size;
    std::array<RingValues, 3> rings;
    float outlineSize = 0.0f, outlineThickness = 0.0f;
    float clearRingThickness = 0.0f;
    Clips ringAnimator;
    Clips animator;
};

struct TileValues {
    Point2 size;
    float cornerRadius = 0.0f;
    float slotAlpha = 0.0f;
};

struct RingsValues {
    BoardValues board;
    int startColorsCount = 3;
    int colorsCount = 8;
    std::vector<int> scoresForUpgrade;
    std::vector<float> colorsProbabilities;
    Point2 piecePosition, pieceSize, pieceHitSize;
    // At home the piece rests smaller; lifted it grows to the size of a cell.
    float pieceScale = 1.0f;
    float verticalOffset = 0.0f;
    float dockPadding = 0.0f, dockCornerRadius = 0.0f;
    Sound landing, merging;
    std::string hintLine;
};

// The three empty slots of a cell, drawn faintly where its rings go.
void AddSlots(ViewObject& parent, const CellValues& cell, float alpha) {
    for (size_t i = 0; i < cell.rings.size(); ++i) {
        const RingValues& ring = cell.rings[i];
        ViewObject& slot = parent.CreateChild(
            "Slot" + std::to_string(i), LayoutRect::Point(Centre, {}, {ring.size, ring.size}));
        Image& image = AddShape(slot, ShapeKind::Ring);
        image.thickness = ring.thickness;
        image.color.a = alpha;
        Paint(slot, ColorType::Field, 0, false);
    }
}

// A tile in the empty colour with its slots: under every cell, and under the piece at home.
Image& AddTile(ViewObject& plate, const TileValues& tile, const CellValues& cell) {
    Image& image = AddShape(plate, ShapeKind::RoundedRectangle, tile.cornerRadius);
    Paint(plate, ColorType::Empty);
    AddSlots(plate, cell, tile.slotAlpha);
    return image;
}

void BuildEmptyBrick(ViewObject& root, const TileValues& tile, const CellValues& cell) {
    // Background only: the board's tiles take no input.
    root.AddComponent<Brick>().sprite = AddTile(root, tile, cell);
}

void BuildRing(ViewObject& cellRoot, const char* name, const RingValues& v, const Clips& clips,
               Ref<Ring>& out) {
    ViewObject& object =
        cellRoot.CreateChild(name, LayoutRect::Point(Centre, {}, {v.size, v.size}));
    Image& image = AddShape(object, ShapeKind::Ring);
    image.thickness = v.thickness;
    image.color = {0.0f, 0.0f, 0.0f, 0.0f};
    clips.AddTo(object);
    Ring& ring = object.AddComponent<Ring>();
    // The marks ride on the middle of the band, upright, so a plus never reads as a cross.
    const float radius = (v.size - v.thickness) * 0.5f;
    for (size_t i = 0; i < v.markAngles.size(); ++i) {
        const float angle = v.markAngles[i] * Radians;
        ViewObject& mark = object.CreateChild(
            "Mark" + std::to_string(i),
            LayoutRect::Point(Centre, {radius * std::cos(angle), radius * std::sin(angle)},
                              {v.markSize, v.markSize}));
        ring.marks.emplace_back(AddSprite(mark, "", {0.0f, 0.0f, 0.0f, 0.0f}));
    }
    out = ring;
}

void BuildCell(ViewObject& root, const CellValues& v) {
    RingsController& cell = root.AddComponent<RingsController>();
    cell.animator = v.animator.AddTo(root);

    ViewObject& outline =
        root.CreateChild("Outline", LayoutRect::Point(Centre, {}, {v.outlineSize, v.outlineSize}));
    cell.outline = AddShape(outline, ShapeKind::Ring);
    cell.outline->thickness = v.outlineThickness;
    Paint(outline, ColorType::Text);
    outline.SetActive(false);

    BuildRing(root, "BigRing", v.rings[0], v.ringAnimator, cell.bigRing);
    BuildRing(root, "MiddleRing", v.rings[1], v.ringAnimator, cell.middleRing);
    BuildRing(root, "SmallRing", v.rings[2], v.ringAnimator, cell.smallRing);

    // Over the rings: the flash of a cleared colour, unseen until the clip plays.
    const float flash = v.rings[0].size;
    ViewObject& animated =
        root.CreateChild("AnimatedImage", LayoutRect::Point(Centre, {}, {flash, flash}));
    cell.animatedImage = AddShape(animated, ShapeKind::Ring);
    cell.animatedImage->thickness = v.clearRingThickness;
    animated.groupAlpha = 0.0f;
}

void BuildPiece(ViewObject& root, const RingsValues& v) {
    root.Rect().localScale = {v.pieceScale, v.pieceScale, 1.0f};
    // The whole piece takes the press, with a margin for the finger; the plate is unseen.
    ViewObject& hit =
        root.CreateChild(RingPieceName, LayoutRect::Point(Centre, {}, v.pieceHitSize));
    AddShape(hit, ShapeKind::Rectangle, 0.0f, true).color = {0.0f, 0.0f, 0.0f, 0.0f};
    NextRingController& piece = root.AddComponent<NextRingController>();
    piece.verticalOffset = v.verticalOffset;
    piece.label = "Rings";
}

void BuildRings(ViewObject& root, const RingsValues& v, const TileValues& tile,
                const CellValues& cell) {
    GameController_Rings& game = root.AddComponent<GameController_Rings>();
    root.AddComponent<RingsKeys>();
    game.startColorsCount = v.startColorsCount;
    game.colorsCount = v.colorsCount;
    game.scoresForUpgrade = v.scoresForUpgrade;
    game.colorsProbabilities = v.colorsProbabilities;
    game.brickTemplate = Resources::LoadTemplate("RingsBrick");
    game.emptyBrickTemplate = Resources::LoadTemplate("RingsEmptyBrick");
    game.nextRingTemplate = Resources::LoadTemplate("RingsNextRing");

    ViewObject& board = v.board.Build(root, game);
    ViewObject& field = v.board.AddField(board, game);
    game.lineParent = board.CreateChild("Lines", v.board.FieldRect());
    game.placementPreview = AddPlacementPreview(field, game, tile.cornerRadius);

    // The piece's home: a board of one cell below the board, at the piece's resting size.
    const Point2 dockPadding{v.dockPadding * 2.0f, v.dockPadding * 2.0f};
    LayoutRect dockRect = LayoutRect::Point(Centre, v.piecePosition, v.pieceSize + dockPadding);
    dockRect.localScale = {v.pieceScale, v.pieceScale, 1.0f};
    ViewObject& dock = board.CreateChild(RingDockName, dockRect);
    AddShape(dock, ShapeKind::RoundedRectangle, v.dockCornerRadius);
    Paint(dock, ColorType::Field);
    AddTile(dock.CreateChild("Tile", LayoutRect::Point(Centre, {}, tile.size)), tile, cell);
    game.nextRingParent =
        board.CreateChild("NextRing", LayoutRect::Point(Centre, v.piecePosition, v.pieceSize));

    // The hand carries the piece from its home onto the middle of the board.
    AddFirstRunHint(board, "Hint.Rings", v.hintLine, v.piecePosition, v.board.position);

    game.landingSfx = v.landing.AddTo(root, "LandingSfx");
    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
}

RingValues ReadRing(const EditorValues& e) {
    return {e.Float("size"), e.Float("thickness"), e.Float("markSize"), e.Floats("markAngles")};
}

CellValues ReadCell(const EditorValues& e) {
    EditorValues b = e.Child("brick");
    CellValues v;
    v.size = b.Vector("size");
    v.rings = {ReadRing(b.Child("bigRing")), ReadRing(b.Child("middleRing")),
               ReadRing(b.Child("smallRing"))};
    EditorValues outline = b.Child("outline");
    v.outlineSize = outline.Float("size");
    v.outlineThickness = outline.Float("thickness");
    v.clearRingThickness = b.Float("clearRingThickness");
    v.ringAnimator = Clips::From(b, "ringAnimator");
    v.animator = Clips::From(b, "animator");
    return v;
}

TileValues ReadTile(const EditorValues& e) {
    EditorValues t = e.Child("emptyBrick");
    return {t.Vector("size"), t.Float("cornerRadius"), t.Float("slotAlpha")};
}

RingsValues ReadRings(const EditorValues& e) {
    RingsValues v;
    // A line needs two cells at least; the diagonals need a square.
    v.board = BoardValues::From(e, 2, MaxBoardSide);
    if (v.board.bricksCount.x != v.board.bricksCount.y)
        throw std::runtime_error("templates/Rings: field 'bricksCount' must be a square board");
    v.colorsCount = e.IntIn("colorsCount", 1, MaxColors);
    v.startColorsCount = e.IntIn("startColorsCount", 1, v.colorsCount);
    v.scoresForUpgrade = e.Ints("scoresForUpgrade");
    v.colorsProbabilities = e.Floats("colorsProbabilities");
    if (static_cast<int>(v.colorsProbabilities.size()) < v.colorsCount)
        throw std::runtime_error("templates/Rings: field 'colorsProbabilities' holds " +
                                 std::to_string(v.colorsProbabilities.size()) +
                                 " weights, fewer than colorsCount (" +
                                 std::to_string(v.colorsCount) + ")");
    EditorValues piece = e.Child("nextRing");
    v.piecePosition = piece.Vector("position");
    v.pieceSize = piece.Vector("size");
    v.pieceHitSize = piece.Vector("hitSize");
    v.pieceScale = piece.FloatIn("scale", 0.1f, 1.0f);
    v.verticalOffset = piece.Float("verticalOffset");
    v.dockPadding = piece.Float("dockPadding");
    v.dockCornerRadius = piece.Float("dockCornerRadius");
    EditorValues sounds = e.Child("sounds");
    v.landing = Sound::From(sounds.Child("landing"));
    v.merging = Sound::From(sounds.Child("merging"));
    v.hintLine = e.String("hint");
    return v;
}

// The beam laid across a completed line, in the line's colour, with a light core. The game
// sets its length, turn and colour; its clip never stretches it past that length, which the
// game keeps on the screen.
void RegisterLineVfx() {
    EditorValues e = EditorValues::Load("templates/LineVFX");
    const float width = e.Float("width");
    const float coreWidth = e.Float("coreWidth");
    const ColorRgba core = e.Color("coreColor");
    RegisterEffect("LineVFX", e, {width, width}, [=](ViewObject& root) {
        AddShape(root, ShapeKind::RoundedRectangle, width * 0.5f);
        const float inset = (width - coreWidth) * 0.5f;
        AddShape(root.CreateChild("Core", LayoutRect::Stretch({inset, inset}, {inset, inset})),
                 ShapeKind::RoundedRectangle, coreWidth * 0.5f)
            .color = core;
    });
}

}  // namespace

int RingsColorsCount() {
    return ReadRings(EditorValues::Load("templates/Rings")).colorsCount;
}

void RegisterRingsTemplates() {
    EditorValues e = EditorValues::Load("templates/Rings");
    const RingsValues rings = ReadRings(e);
    const CellValues cell = ReadCell(e);
    const TileValues tile = ReadTile(e);

    Resources::RegisterTemplate({"RingsBrick", LayoutRect::Point(Centre, {}, cell.size),
                                 [cell](ViewObject& root) { BuildCell(root, cell); }});
    Resources::RegisterTemplate(
        {"RingsEmptyBrick", LayoutRect::Point(Centre, {}, tile.size),
         [tile, cell](ViewObject& root) { BuildEmptyBrick(root, tile, cell); }});
    Resources::RegisterTemplate({"RingsNextRing", LayoutRect::Point(Centre, {}, rings.pieceSize),
                                 [rings](ViewObject& root) { BuildPiece(root, rings); }});
    Resources::RegisterTemplate(
        {"Rings", LayoutRect::Stretch(),
         [rings, tile, cell](ViewObject& root) { BuildRings(root, rings, tile, cell); }});
    RegisterLineVfx();
}

}  // namespace quorvel
