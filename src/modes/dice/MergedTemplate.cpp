#include "modes/dice/MergedTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "board/BaseGameController.h"
#include "board/PlacementPreview.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "modes/dice/Destroy.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/DiceKeys.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/MergedBrick.h"
#include "modes/dice/NextBrickController.h"
#include "modes/kit/BrickTemplate.h"
#include "modes/kit/EditorValues.h"
#include "modes/kit/EffectTemplates.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "shell/PlaySfx.h"
#include "themes/SetThemeColor.h"

namespace quorvel {

namespace {

using namespace scene;

// The tips beside the tray and the hammer: as large as the smallest text of the main scene.
constexpr float TipSize = 40.0f;

struct DieValues {
    BrickLook look;
    float faceInset = 0.0f;
    float hammerSize = 0.0f;
};

struct MergedValues {
    BoardValues board;
    int bricksToMerge = 3;
    int nextBrickMaxCount = 2;
    Point2 emptySize;
    float emptyCornerRadius = 0.0f;
    Point2 trayPosition, traySize;
    float trayScale = 1.0f, verticalOffset = 0.0f, landingGap = 0.0f;
    Point2 indicatorSize;
    float indicatorCornerRadius = 0.0f;
    ColorRgba indicatorColor;
    Clips indicatorAnimator;
    Point2 hammerPosition, hammerSize;
    float hammerIconSize = 0.0f, hammerPriceSize = 0.0f;
    int hammerPrice = 0;
    Sound click, landing, merging, hammer, blast;
    std::string hintLine;
};

// Light enough that the die's face stays readable under the hammer.
const ColorRgba HammerShade{0.05f, 0.06f, 0.1f, 0.3f};

// The die: the brick (its face is the hammer's target) with the number as text or pips, and
// the hammer drawn over it while armed.
void BuildBrick(ViewObject& root, const DieValues& v) {
    MergedBrick& die = root.AddComponent<MergedBrick>();
    die.xBrick = "dice_seven";
    ViewObject& image = v.look.Build(root, die);
    image.SetTag(Destroy::ImageTag);
    Destroy& destroy = image.AddComponent<Destroy>();

    ViewObject& face = image.CreateChild(
        "LabelImage", LayoutRect::Stretch({v.faceInset, v.faceInset}, {v.faceInset, v.faceInset}));
    die.labelImage = AddSprite(face, "");

    ViewObject& hammer = image.CreateChild("HammerImg", LayoutRect::Stretch());
    AddShape(hammer, ShapeKind::RoundedRectangle, v.look.face.cornerRadius).color = HammerShade;
    ViewObject& icon =
        hammer.CreateChild("Icon", LayoutRect::Point(Centre, {}, {v.hammerSize, v.hammerSize}));
    AddSprite(icon, "hammer");
    hammer.SetActive(false);
    destroy.HammerImg = hammer;
}

void BuildEmptyBrick(ViewObject& root, float cornerRadius) {
    Brick& brick = root.AddComponent<Brick>();
    // Background only: the board's empty cells take no input.
    brick.sprite = AddShape(root, ShapeKind::RoundedRectangle, cornerRadius);
    Paint(root, ColorType::Empty);
}

// The hammer button: a round button with the hammer and its price; while the player cannot
// pay, its toggle shows how many coins it takes; while armed a ring and "Tap a die" show, and
// its icon turns into the cancel mark.
DestroyButton& BuildHammer(ViewObject& board, const MergedValues& v) {
    ViewObject& button = board.CreateChild(
        DestroyButton::ObjectName, LayoutRect::Point(Centre, v.hammerPosition, v.hammerSize));
    AddShape(button, ShapeKind::Circle, 0.0f, true);
    Paint(button, ColorType::Field);
    Image& icon = AddIcon(
        button, "Icon",
        LayoutRect::Point(Centre, {0.0f, 10.0f}, {v.hammerIconSize, v.hammerIconSize}), "hammer");

    // The price badge under the icon: a coin and the number.
    const float badge = v.hammerPriceSize;
    ViewObject& price = button.CreateChild(
        "Price", LayoutRect::Point({0.5f, 0.0f}, {0.0f, badge * 0.9f}, {badge * 3.0f, badge}));
    AddPicture(price, "Coin", LayoutRect::Point({0.0f, 0.5f}, {badge * 0.5f, 0.0f}, {badge, badge}),
               "coin");
    AddText(price, "Amount", LayoutRect::Stretch({badge * 1.1f, 0.0f}, {0.0f, 0.0f}),
            std::to_string(v.hammerPrice), badge)
        .align = TextAlign::Left;

    ViewObject& hint = button.CreateChild(
        "Hint", LayoutRect::Point({0.5f, 1.0f}, {-60.0f, 50.0f}, {380.0f, 64.0f}));
    AddShape(hint, ShapeKind::RoundedRectangle, 32.0f);
    Paint(hint, ColorType::Empty);
    AddText(hint, "Label", LayoutRect::Stretch(), std::to_string(v.hammerPrice) + " coins needed",
            TipSize);

    ViewObject& armed = button.CreateChild("Armed", LayoutRect::Stretch());
    Image& ring = AddShape(armed.CreateChild("Ring", LayoutRect::Stretch({-10, -10}, {-10, -10})),
                           ShapeKind::Ring);
    ring.thickness = 8.0f;
    Paint(ring.Object(), ColorType::Text);
    ViewObject& label = armed.CreateChild(
        "Label", LayoutRect::Point({0.5f, 1.0f}, {-60.0f, 50.0f}, {300.0f, 64.0f}));
    AddShape(label, ShapeKind::RoundedRectangle, 32.0f);
    Paint(label, ColorType::Text);
    AddText(label, "Text", LayoutRect::Stretch(), "Tap a die", TipSize, ColorType::Background);
    armed.SetActive(false);

    Toggle& toggle = button.AddComponent<Toggle>();
    toggle.graphic = hint;
    DestroyButton& destroyButton = button.AddComponent<DestroyButton>();
    destroyButton.HammerToggleButton = button;
    destroyButton.price = v.hammerPrice;
    destroyButton.label = "Hammer";
    destroyButton.armedView = armed;
    destroyButton.icon = icon;
    return destroyButton;
}

void BuildMerged(ViewObject& root, const MergedValues& v) {
    GameController_Merged& game = root.AddComponent<GameController_Merged>();
    root.AddComponent<DiceKeys>();
    game.bricksToMerge = v.bricksToMerge;
    game.nextBrickMaxCount = v.nextBrickMaxCount;
    game.brickTemplate = Resources::LoadTemplate("MergedBrick");
    game.emptyBrickTemplate = Resources::LoadTemplate("MergedEmptyBrick");

    ViewObject& board = v.board.Build(root, game);
    // The hammer knows the board's dice by the field they lie on.
    static_assert(std::string_view(GameController_Merged::FieldName) == BoardValues::FieldName);
    ViewObject& field = v.board.AddField(board, game);

    ViewObject& indicator = board.CreateChild(
        "NextBrickAnimator", LayoutRect::Point(Centre, v.trayPosition, v.indicatorSize));
    AddShape(indicator, ShapeKind::RoundedRectangle, v.indicatorCornerRadius).color =
        v.indicatorColor;
    Paint(indicator, ColorType::Empty, 0, false);
    // It pulses a few times whenever a pair is dealt, then rests: a still screen costs nothing.
    v.indicatorAnimator.AddTo(indicator);
    game.nextBrickAnimator = indicator;

    LayoutRect trayRect = LayoutRect::Point(Centre, v.trayPosition, v.traySize);
    trayRect.localScale = {v.trayScale, v.trayScale, 1.0f};
    ViewObject& tray = board.CreateChild("Tray", trayRect);
    Image& plate = AddShape(tray, ShapeKind::Rectangle, 0.0f, true);
    plate.color = {0.0f, 0.0f, 0.0f, 0.0f};
    NextBrickController& piece = tray.AddComponent<NextBrickController>();
    piece.pressPlate = plate;
    piece.verticalOffset = v.verticalOffset;
    piece.landingGap = v.landingGap;
    piece.label = "Dice";
    game.nextBrickController = piece;

    game.placementPreview = AddPlacementPreview(field, game, v.emptyCornerRadius);

    // "Tap to turn", above the tray while it holds a pair the player has never turned.
    ViewObject& turnHint = board.CreateChild(
        "TurnHint", LayoutRect::Point(Centre, v.trayPosition + Point2{0.0f, 121.0f}, {300, 64}));
    AddShape(turnHint, ShapeKind::RoundedRectangle, 32.0f);
    Paint(turnHint, ColorType::Text);
    AddText(turnHint, "Text", LayoutRect::Stretch(), "Tap to turn", TipSize, ColorType::Background);
    turnHint.SetActive(false);
    game.turnHint = turnHint;

    game.hammer = BuildHammer(board, v);

    // The hand carries the tray piece onto the middle of the board.
    AddFirstRunHint(board, "Hint.Merged", v.hintLine, v.trayPosition, v.board.position);

    game.clickSfx = v.click.AddTo(root, "ClickSfx");
    game.landingSfx = v.landing.AddTo(root, "LandingSfx");
    game.mergingSfx = v.merging.AddTo(root, "MergingSfx");
    game.hammerSfx = v.hammer.AddTo(root, "HammerSfx");
    game.blastSfx = v.blast.AddTo(root, "BlastSfx");
}

MergedValues ReadMerged(const EditorValues& e) {
    MergedValues v;
    v.board = BoardValues::From(e, 1, MaxBoardSide);
    // A group needs at least two dice and can be no larger than the board.
    v.bricksToMerge =
        e.IntIn("bricksToMerge", 2, std::max(2, v.board.bricksCount.x * v.board.bricksCount.y));
    // The placement test knows a single die and a pair.
    v.nextBrickMaxCount = e.IntIn("nextBrickMaxCount", 1, 2);
    EditorValues empty = e.Child("emptyBrick");
    v.emptySize = empty.Vector("size");
    v.emptyCornerRadius = empty.Float("cornerRadius");
    EditorValues tray = e.Child("tray");
    v.trayPosition = tray.Vector("position");
    v.traySize = tray.Vector("size");
    v.trayScale = tray.Float("scale");
    v.verticalOffset = tray.Float("verticalOffset");
    v.landingGap = tray.Float("landingGap");
    EditorValues indicator = e.Child("nextBrickAnimator");
    v.indicatorSize = indicator.Vector("size");
    v.indicatorCornerRadius = indicator.Float("cornerRadius");
    v.indicatorColor = indicator.Color("color");
    v.indicatorAnimator = Clips::From(indicator, "animator");
    EditorValues hammer = e.Child("hammer");
    v.hammerPosition = hammer.Vector("position");
    v.hammerSize = hammer.Vector("size");
    v.hammerIconSize = hammer.Float("iconSize");
    v.hammerPriceSize = hammer.Float("priceSize");
    v.hammerPrice = hammer.IntIn("price", 0, 1000000);
    v.hintLine = e.String("hint");
    EditorValues sounds = e.Child("sounds");
    v.click = Sound::From(sounds.Child("click"));
    v.landing = Sound::From(sounds.Child("landing"));
    v.merging = Sound::From(sounds.Child("merging"));
    v.hammer = Sound::From(sounds.Child("hammer"));
    v.blast = Sound::From(sounds.Child("blast"));
    return v;
}

DieValues ReadDie(const EditorValues& e) {
    EditorValues b = e.Child("brick");
    DieValues v;
    v.look = BrickLook::From(b);
    v.look.shadowOffset = {0.0f, -7.0f};
    // The hammer is aimed at a die's face.
    v.look.faceTakesTaps = true;
    v.faceInset = b.Float("faceInset");
    v.hammerSize = b.Float("hammerSize");
    return v;
}

// The blast of an eight over its 3 × 3 block: a flash, a widening ring and spinning sparks.
// The game sizes it to the block.
void RegisterDestroyVfx() {
    EditorValues e = EditorValues::Load("templates/DestroyVFX");
    const ColorRgba flash = e.Color("flashColor");
    const ColorRgba ring = e.Color("ringColor");
    const float ringThickness = e.Float("ringThickness");
    const ColorRgba spark = e.Color("sparkColor");
    const float sparkSize = e.Float("sparkSize");
    const float cornerRadius = e.Float("cornerRadius");
    RegisterEffect("DestroyVFX", e, {500.0f, 500.0f}, [=](ViewObject& root) {
        AddShape(root.CreateChild("Flash", LayoutRect::Stretch()), ShapeKind::RoundedRectangle,
                 cornerRadius)
            .color = flash;
        Image& ringImage =
            AddShape(root.CreateChild("Ring", LayoutRect::Stretch()), ShapeKind::Ring);
        ringImage.thickness = ringThickness;
        ringImage.color = ring;
        ViewObject& sparks = root.CreateChild("Sparks", LayoutRect::Stretch());
        constexpr int SparkCount = 8;
        for (int i = 0; i < SparkCount; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / SparkCount;
            const Point2 anchor{0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)};
            ViewObject& dot =
                sparks.CreateChild("Spark", LayoutRect::Point(anchor, {}, {sparkSize, sparkSize}));
            AddShape(dot, ShapeKind::Circle).color = spark;
        }
    });
}

}  // namespace

void RegisterMergedTemplates() {
    EditorValues e = EditorValues::Load("templates/Merged");
    const MergedValues merged = ReadMerged(e);
    const DieValues die = ReadDie(e);

    Resources::RegisterTemplate({"MergedBrick", LayoutRect::Point(Centre, {}, die.look.face.size),
                                 [die](ViewObject& root) { BuildBrick(root, die); }});
    const float emptyCorner = merged.emptyCornerRadius;
    Resources::RegisterTemplate(
        {"MergedEmptyBrick", LayoutRect::Point(Centre, {}, merged.emptySize),
         [emptyCorner](ViewObject& root) { BuildEmptyBrick(root, emptyCorner); }});
    Resources::RegisterTemplate({"Merged", LayoutRect::Stretch(),
                                 [merged](ViewObject& root) { BuildMerged(root, merged); }});
    RegisterDestroyVfx();
}

}  // namespace quorvel
