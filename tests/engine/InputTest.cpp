#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/Text.h"

namespace quorvel {
namespace {

using Log = std::vector<std::string>;

// Records the pointer events it receives as "<object>.<event>".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData& d) override {
        Add("click");
        lastHit = d.hitObject;
    }
    Ref<ViewObject> lastHit;

private:
    void Add(const char* e) { log_.push_back(Object().Name() + "." + e); }
    Log& log_;
};

class ClickOnly : public Component, public PointerClickHandler {
public:
    explicit ClickOnly(Log& log) : log_(log) {}
    void OnPointerClick(const PointerEventData&) override {
        log_.push_back(Object().Name() + ".click");
    }

private:
    Log& log_;
};

class DragRecorder : public Component, public DragHandler {
public:
    explicit DragRecorder(Log& log) : log_(log) {}
    void OnBeginDrag(const PointerEventData&) override {
        log_.push_back(Object().Name() + ".begin");
    }
    void OnDrag(const PointerEventData&) override { ++drags; }
    void OnEndDrag(const PointerEventData&) override { log_.push_back(Object().Name() + ".end"); }
    int drags = 0;

private:
    Log& log_;
};

// Boxes are centred on the canvas (1080 × 1920 at scale 1), so (540, 960) hits all of them.
ViewObject& Box(ViewObject& parent, const std::string& name, Point2 size = {200, 200}) {
    ViewObject& o = parent.CreateChild(name, LayoutRect::Point({0.5f, 0.5f}, {}, size));
    o.AddComponent<Image>();
    return o;
}

struct InputTest : ::testing::Test {
    HeadlessDriver driver;
    Log log;
    ViewObject& root = Instantiate({"Root", LayoutRect::Stretch(), nullptr});
    Point2 center{540, 960};
};

TEST_F(InputTest, TopmostHitWinsAndSkipsInactiveAndNonRaycastGraphics) {
    Box(root, "Bottom").AddComponent<Recorder>(log);
    Box(root, "Top").AddComponent<Recorder>(log);
    driver.Tap(center);
    EXPECT_EQ(log, (Log{"Top.down", "Top.up", "Top.click"}));

    log.clear();
    root.Child(1).SetActive(false);
    ViewObject& glass = Box(root, "Glass");
    glass.GetComponent<Image>()->raycastTarget = false;
    glass.AddComponent<Recorder>(log);
    ViewObject& label = root.CreateChild("Label", LayoutRect::Point({0.5f, 0.5f}, {}, {200, 200}));
    label.AddComponent<Text>().text = "7";  // texts do not take taps
    label.AddComponent<Recorder>(log);
    driver.Tap(center);
    EXPECT_EQ(log, (Log{"Bottom.down", "Bottom.up", "Bottom.click"}));

    log.clear();
    driver.Tap({10, 10});
    EXPECT_TRUE(log.empty());
}

// A piece that sticks out of a masked board, above it, takes no tap where it is hidden: the
// control drawn under that part gets it.
TEST_F(InputTest, AMaskedPieceTakesTapsOnlyInsideTheMask) {
    Box(root, "Behind", {600, 600}).AddComponent<Recorder>(log);
    ViewObject& board = root.CreateChild("Board", LayoutRect::Point({0.5f, 0.5f}, {}, {200, 200}));
    board.AddComponent<RectMask>().extend = 10;
    ViewObject& piece =
        board.CreateChild("Piece", LayoutRect::Point({0.5f, 0.5f}, {0, 100}, {200, 400}));
    piece.AddComponent<Image>();
    piece.AddComponent<Recorder>(log);
    driver.Tap(center + Point2{0, 105});  // inside the extended edge
    driver.Tap(center + Point2{0, 200});  // over the piece, outside the mask
    EXPECT_EQ(log, (Log{"Piece.down", "Piece.up", "Piece.click", "Behind.down", "Behind.up",
                        "Behind.click"}));
}

TEST_F(InputTest, EventsBubbleToTheNearestHandler) {
    ViewObject& outer = Box(root, "Outer", {400, 400});
    outer.AddComponent<Recorder>(log);
    ViewObject& middle = outer.CreateChild("Middle", LayoutRect::Stretch());
    middle.AddComponent<ClickOnly>(log);
    Box(middle, "Leaf");
    driver.Tap(center);
    // The press goes to the nearest pointer-down handler; the click above the leaf is Middle,
    // not the press target, so no click is delivered.
    EXPECT_EQ(log, (Log{"Outer.down", "Outer.up"}));

    log.clear();
    outer.GetComponent<Recorder>()->SetEnabled(false);
    driver.Tap(center);
    EXPECT_EQ(log, (Log{"Middle.click"}));
}

TEST_F(InputTest, ClickAfterDragOnTheSameTarget) {
    ViewObject& piece = Box(root, "Piece");
    piece.AddComponent<Recorder>(log);
    auto& drag = piece.AddComponent<DragRecorder>(log);
    driver.Drag(center, center + Point2{60, 0}, 0.1);
    EXPECT_EQ(log, (Log{"Piece.down", "Piece.begin", "Piece.up", "Piece.click", "Piece.end"}));
    EXPECT_GE(drag.drags, 2);
}

TEST_F(InputTest, MovesWithinTheThresholdAreNotADrag) {
    ViewObject& piece = Box(root, "Piece");
    auto& drag = piece.AddComponent<DragRecorder>(log);
    driver.PointerDown(center);
    driver.PointerMove(center + Point2{Input::DragThreshold, 0});
    driver.PointerUp(center + Point2{Input::DragThreshold, 0});
    EXPECT_EQ(drag.drags, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, PressAndDragTargetsThatDiffer) {
    // A tray piece handles the drag; its die's image takes clicks of its own.
    ViewObject& tray = Box(root, "Tray", {400, 400});
    tray.AddComponent<DragRecorder>(log);
    ViewObject& die = Box(tray, "Die");
    auto& recorder = die.AddComponent<Recorder>(log);
    driver.Drag(center, center + Point2{0, 100}, 0.1);
    // The press target ends its press when the drag starts: no click after it.
    EXPECT_EQ(log, (Log{"Die.down", "Die.up", "Tray.begin", "Tray.end"}));

    log.clear();
    driver.Tap(center);
    EXPECT_EQ(log, (Log{"Die.down", "Die.up", "Die.click"}));
    EXPECT_EQ(recorder.lastHit.Get(), &die);
}

TEST_F(InputTest, ButtonRaisesClickOnlyWhenInteractable) {
    ViewObject& o = Box(root, "Button");
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    Subscription s = button.onClick.Subscribe([&] { ++clicks; });
    driver.Tap(center);
    button.SetInteractable(false);
    driver.Tap(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ToggleRaisesOnlyOnChange) {
    ViewObject& o = Box(root, "Toggle");
    ViewObject& check = o.CreateChild("Check");
    auto& toggle = o.AddComponent<Toggle>();
    toggle.graphic = Ref<ViewObject>(check);
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> values;
    Subscription s = toggle.onValueChanged.Subscribe([&](bool v) { values.push_back(v); });
    toggle.SetIsOn(false);
    driver.Tap(center);
    EXPECT_TRUE(check.ActiveSelf());
    toggle.SetIsOn(true);
    driver.Tap(center);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check.ActiveSelf());
}

// What the keyboard queries say about one key after each frame.
struct KeyState {
    bool held, down;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState StateOf(Key key) {
    return {Input::GetKey(key), Input::GetKeyDown(key)};
}

TEST_F(InputTest, AKeyIsDownForOneFrameAndHeldUntilItsKeyUp) {
    Input& input = driver.GetEngine().GetInput();
    input.QueueKeyDown(Key::W);
    driver.Tick();
    EXPECT_EQ(StateOf(Key::W), (KeyState{true, true}));
    EXPECT_EQ(StateOf(Key::S), (KeyState{false, false}));
    driver.Tick();
    EXPECT_EQ(StateOf(Key::W), (KeyState{true, false}));
    // The system's repeat while the key stays held.
    input.QueueKeyDown(Key::W);
    driver.Tick();
    EXPECT_EQ(StateOf(Key::W), (KeyState{true, true}));
    input.QueueKeyUp(Key::W);
    driver.Tick();
    EXPECT_EQ(StateOf(Key::W), (KeyState{false, false}));
}

TEST_F(InputTest, KeysAreHeldIndependentlyAndATapWithinAFrameIsSeen) {
    Input& input = driver.GetEngine().GetInput();
    input.QueueKeyDown(Key::Left);
    input.QueueKeyDown(Key::Space);
    input.QueueKeyUp(Key::Space);
    // A key-up of a key that never went down (held before the window had the focus).
    input.QueueKeyUp(Key::Digit7);
    driver.Tick();
    EXPECT_EQ(StateOf(Key::Left), (KeyState{true, true}));
    EXPECT_EQ(StateOf(Key::Space), (KeyState{true, true}));
    EXPECT_EQ(StateOf(Key::Digit7), (KeyState{false, false}));
    input.QueueKeyUp(Key::Right);
    driver.Tick();
    EXPECT_EQ(StateOf(Key::Left), (KeyState{true, false}));
    EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false}));
    driver.KeyUp(Key::Left);
    EXPECT_EQ(StateOf(Key::Left), (KeyState{false, false}));
}

// What a tap at a point would click, and a tap delivered to an object without the pointer (the
// keyboard pressing a control): the same events in the same order.
TEST_F(InputTest, ATapTargetTakesBothThePressAndTheClickAndASentTapReachesItAsATapDoes) {
    ViewObject& button = Box(root, "Button");
    button.AddComponent<Recorder>(log);
    EXPECT_EQ(TapTarget(driver.GetEngine().Canvas(), center), &button);
    SendTap(button, center);
    EXPECT_EQ(log, (Log{"Button.down", "Button.up", "Button.click"}));
    EXPECT_EQ(button.GetComponent<Recorder>()->lastHit.Get(), &button);

    // Under a press handler, a click-only control never gets a tap's click: a tap there
    // clicks nothing.
    ViewObject& veil = Box(root, "Veil", {600, 600});
    veil.AddComponent<Recorder>(log);
    ViewObject& inner = Box(veil, "Inner");
    inner.AddComponent<ClickOnly>(log);
    EXPECT_EQ(TapTarget(driver.GetEngine().Canvas(), center), nullptr);
    EXPECT_EQ(TapTarget(driver.GetEngine().Canvas(), center + Point2{250, 0}), &veil);
    EXPECT_EQ(TapTarget(driver.GetEngine().Canvas(), {10, 10}), nullptr);
}

TEST_F(InputTest, AnyKeyDownIsAKeyOfPlayInThisFrame) {
    Input& input = driver.GetEngine().GetInput();
    driver.Tick();
    EXPECT_FALSE(Input::AnyKeyDown());
    input.QueueKeyDown(Key::Tab);
    driver.Tick();
    EXPECT_TRUE(Input::AnyKeyDown());
    driver.Tick();
    EXPECT_FALSE(Input::AnyKeyDown());  // held, not down
    // The screenshot key plays nothing.
    driver.KeyDown(Key::F12);
    EXPECT_FALSE(Input::AnyKeyDown());
    input.QueueKeyDown(Key::F12);
    input.QueueKeyDown(Key::A);
    driver.Tick();
    EXPECT_TRUE(Input::AnyKeyDown());
}

}  // namespace
}  // namespace quorvel
