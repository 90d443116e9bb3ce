/*
 * Lets the keyboard play the board and work the on-screen controls, with a cursor that shows where
 * the focus is. Update switches between pointer and keyboard: a new press hides the cursor and
 * drops the focus, a key brings it back. Before each key Refocus settles whether the board or the
 * controls have the focus, and OnKey acts on that after handling the keys that work in both cases.
 * Controls are worked by sending them taps, so a key takes the same path as a finger.
 */
#include "app/KeyboardRouter.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/CarouselFlip.h"
#include "board/BaseGameController.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "shell/FirstRunHint.h"

namespace quorvel {

namespace {

struct Box {
    Point2 min;
    Point2 max;
    Point2 Centre() const { return (min + max) * 0.5f; }
    Point2 Size() const { return max - min; }
};

// The upright box around the object's corners, so a turned object gets a box larger than itself.
Box BoxOf(const ViewObject& object) {
    const auto corners = object.GetWorldCorners();
    Box box{corners[0], corners[0]};
    for (Point2 p : corners) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

bool IsWithin(const ViewObject& object, const ViewObject& root) {
    for (const ViewObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// A control that a tap reaches: an enabled button or toggle that takes taps.
bool TakesTaps(const ViewObject& object) {
    // The button decides alone when there is one: a disabled button is not rescued by a toggle on
    // the same object.
    if (const auto* button = object.GetComponent<Button>())
        return button->IsActiveAndEnabled() && button->Interactable();
    if (const auto* toggle = object.GetComponent<Toggle>())
        return toggle->IsActiveAndEnabled() && toggle->interactable;
    return false;
}

// Parents come before children and earlier siblings before later ones, an order FirstControl
// relies on. An inactive object ends the walk for its whole subtree.
void CollectControls(ViewObject& object, std::vector<ViewObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (TakesTaps(object)) out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.Child(i), out);
}

bool IsKeyOfFocus(Key key) {
    return BoardKeys::StepOf(key).has_value() || key == Key::Enter || key == Key::Space ||
           key == Key::Tab;
}

}  // namespace

BoardKeys* KeyboardRouter::CurrentKeys() {
    // Kept between frames to spare the search, and looked up again once the reference is empty, as
    // after a flip has replaced the mode.
    if (!keys_)
        keys_ = Ref<BoardKeys>(Scene::Layer(SceneLayer::Game).GetComponentInChildren<BoardKeys>());
    return keys_.Get();
}

bool KeyboardRouter::BoardTakesKeys(const BoardKeys* keys) const {
    // A pause, a panel, a dialog or a locked mode holds the game's time.
    if (!keys || !keys->IsActiveAndEnabled() || Time::TimeScale() <= 0.0f) return false;
    const BaseGameController* board = keys->Board();
    if (!board || !board->fieldTransform) return false;
    // Whatever covers the board (the game-over panel) takes the taps meant for it: the keys too.
    // Only the layers over the board and the bar can cover it, and looking there alone spares
    // the walk over the board's many cells every frame.
    const Point2 centre = BoxOf(*board->fieldTransform).Centre();
    for (SceneLayer layer : {SceneLayer::Panels, SceneLayer::Modal, SceneLayer::Advertising}) {
        const ViewObject* hit = Raycast(Scene::Layer(layer), centre);
        if (hit && !IsWithin(*hit, keys->Object())) return false;
    }
    return true;
}

bool KeyboardRouter::Reachable(const ViewObject& control) const {
    return TapReaches(Engine::Current().Canvas(), control);
}

// The controls in reading order, top row first and left to right. Those that cover more than a
// quarter of the screen are left out, as are those a tap would not reach, such as a button under
// an open panel.
std::vector<ViewObject*> KeyboardRouter::Controls() const {
    std::vector<ViewObject*> found;
    CollectControls(Engine::Current().Canvas(), found);
    const Point2 screen = Engine::Current().ScreenSize();
    std::erase_if(found, [&](ViewObject* control) {
        const Point2 size = BoxOf(*control).Size();
        return size.x * size.y > 0.25f * screen.x * screen.y || !Reachable(*control);
    });
    std::stable_sort(found.begin(), found.end(), [](ViewObject* a, ViewObject* b) {
        const Point2 ca = BoxOf(*a).Centre(), cb = BoxOf(*b).Centre();
        // The y is negated because it grows upwards. Rounding puts controls with a hair's
        // difference in one row: centres at 500.2 and 499.8 both count as 500 and are then ordered
        // by x.
        return std::make_tuple(-std::lround(ca.y), std::lround(ca.x)) <
               std::make_tuple(-std::lround(cb.y), std::lround(cb.x));
    });
    return found;
}

// Goes backwards through the drawing order, so a control of a dialog on top is chosen before those
// of the page behind it. Null when nothing can be reached.
ViewObject* KeyboardRouter::FirstControl() const {
    std::vector<ViewObject*> drawn;
    CollectControls(Engine::Current().Canvas(), drawn);
    const std::vector<ViewObject*> reachable = Controls();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (std::find(reachable.begin(), reachable.end(), *it) != reachable.end()) return *it;
    return nullptr;
}

void KeyboardRouter::Update() {
    Input& input = Engine::Current().GetInput();
    // Comparing counts catches a press even if it was already released. A key in the same frame
    // still takes over again below.
    if (input.PressCount() != presses) {
        presses = input.PressCount();
        if (active)
            if (BoardKeys* keys = CurrentKeys()) keys->LetGo();
        active = false;
        focused.Reset();
    }
    if (!active && !Input::AnyKeyDown()) {
        if (cursor) cursor->Hide();
        return;
    }
    // True for the one frame in which the keyboard takes over. Keys that move or act on the focus
    // then just show it, so the player does not act on something not yet marked.
    const bool revealing = !active;
    active = true;
    Refocus();
    if (Input::AnyKeyDown()) {
        // Keys that go down in the same frame are handled in the order of the enum, not in that of
        // their pressing.
        for (int k = 0; k <= static_cast<int>(Key::F12); ++k) {
            const Key key = static_cast<Key>(k);
            if (!Input::GetKeyDown(key)) continue;
            OnKey(key, revealing);
            // A key may have flipped the carousel (the mode and its keys are new) or opened a
            // panel: the next key of the frame finds the focus where it is now.
            Refocus();
        }
    }
    ShowCursor(CurrentKeys());
}

// Does nothing until the focus passes between the board and the controls. When the board loses it,
// whatever its keys held is let go, and in both directions the focused control is forgotten.
void KeyboardRouter::Refocus() {
    BoardKeys* keys = CurrentKeys();
    const bool takes = BoardTakesKeys(keys);
    if (takes == boardFocused) return;
    boardFocused = takes;
    if (!takes && keys) keys->LetGo();
    focused.Reset();
}

void KeyboardRouter::OnKey(Key key, bool revealing) {
    switch (key) {
        case Key::Escape:
            Cancel();
            return;
        case Key::PageUp:
            FlipCarousel(previous, pause);
            return;
        case Key::PageDown:
            FlipCarousel(next, pause);
            return;
        case Key::U:
        case Key::Backspace:
            if (takeBack && Reachable(takeBack->Object()))
                Press(Ref<ViewObject>(takeBack->Object()));
            return;
        default:
            break;
    }
    if (!boardFocused) {
        OnControlKey(key, revealing);
        return;
    }
    BoardKeys* keys = CurrentKeys();
    if (!keys) return;
    // A key the board takes is play, as a press on it is.
    if (auto* hint = keys->Object().GetComponentInChildren<FirstRunHint>()) hint->Dismiss();
    // Told before the key is judged, so the board's keys know the cursor has appeared even if this
    // key goes no further. A key that does not need the cursor first acts at once.
    if (revealing) keys->OnCursorShown();
    // The first key that moves or acts on the focus only shows where it is.
    if (revealing && keys->ShowsCursorFirst(key)) return;
    keys->OnKeyDown(key);
}

void KeyboardRouter::OnControlKey(Key key, bool revealing) {
    if (key == Key::Left || key == Key::A || key == Key::Right || key == Key::D) {
        FlipCarousel(key == Key::Left || key == Key::A ? previous : next, pause);
        return;
    }
    if (!IsKeyOfFocus(key)) return;
    // With no usable focus the key is spent on choosing one; it does not also press or step.
    if (!focused || !Reachable(*focused)) {
        focused = Ref<ViewObject>(FirstControl());
        return;
    }
    // Reached when an earlier key of the same frame has just chosen the focus: this one must not
    // press it yet.
    if (revealing) return;
    if (key == Key::Enter || key == Key::Space) {
        Press(focused);
    } else {
        StepControl(key == Key::Up || key == Key::W ? -1 : 1);
    }
}

void KeyboardRouter::StepControl(int step) {
    const std::vector<ViewObject*> controls = Controls();
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), focused.Get());
    const int count = static_cast<int>(controls.size());
    // A focus that is not in the list counts as the first control. Adding count keeps the sum from
    // going negative: with five controls, a step back from the first gives (0 - 1 + 5) % 5 = 4,
    // the last.
    const int index = at == controls.end() ? 0 : static_cast<int>(at - controls.begin());
    focused = Ref<ViewObject>(*controls[static_cast<size_t>((index + step + count) % count)]);
}

void KeyboardRouter::Press(const Ref<ViewObject>& control) {
    if (!control) return;
    SendTap(*control, BoxOf(*control).Centre());
}

void KeyboardRouter::PauseIfPlaying() {
    // Sent just while the toggle is off, because a tap on one that is on would end the pause.
    if (pause && !pause->IsOn() && Reachable(pause->Object()))
        Press(Ref<ViewObject>(pause->Object()));
}

void KeyboardRouter::Cancel() {
    std::vector<ViewObject*> open = Scene::FindAllWithTag(Button::CancelTag);
    // Presses a single control and returns, so each Escape closes one thing. With no reachable
    // cancel control it falls to the pause toggle.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (Reachable(**it)) {
            Press(Ref<ViewObject>(**it));
            return;
        }
    }
    if (pause && Reachable(pause->Object())) Press(Ref<ViewObject>(pause->Object()));
}

void KeyboardRouter::ShowCursor(const BoardKeys* keys) {
    if (!cursor) return;
    if (!active) {
        cursor->Hide();
        return;
    }
    if (boardFocused && keys) {
        // The board is not tested for null: boardFocused is set after BoardTakesKeys has found
        // one, and Update refreshes it before drawing the cursor.
        const BaseGameController* board = keys->Board();
        const Point2 centre = board->CellWorldCenter(keys->FocusCell());
        const Point2 half = board->CellWorldOutlineSize() * 0.5f;
        const bool hexagons = board->cellHexagon != Point2{};
        cursor->Show(centre - half, centre + half,
                     hexagons ? FocusCursor::Shape::Hexagon : FocusCursor::Shape::Box);
        return;
    }
    // A dialog or panel that opens brings its own control forward.
    if (!focused || !Reachable(*focused)) focused = Ref<ViewObject>(FirstControl());
    if (!focused) {
        cursor->Hide();
        return;
    }
    const Box box = BoxOf(*focused);
    // The box is in world units, so the margin is scaled from canvas units to match: at a canvas
    // scale of 0.5 it is half as wide.
    const float margin = ControlMargin * Engine::Current().CanvasScale();
    cursor->Show(box.min - Point2{margin, margin}, box.max + Point2{margin, margin});
}

}  // namespace quorvel
