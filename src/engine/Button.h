#pragma once
// A clickable control: raises onClick on a tap, tints its graphic while pressed and while not
// interactable.

#include "engine/Control.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/PointerEvents.h"

namespace quorvel {

class Button : public Control,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    // The tag of the control that the Escape key presses: a dialog's cancel, a card's close, the
    // veil that resumes a paused game.
    static constexpr const char* CancelTag = "Cancel";

    Button() { role = "button"; }

    Event<> onClick;
    ColorRgba pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    ColorRgba disabledTint{1.0f, 1.0f, 1.0f, 0.45f};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool TakesPresses() const override { return interactable_; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override { RefreshTint(); }

private:
    void RefreshTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

// An on/off control. Clicking flips it; onValueChanged is raised only on a change.
// `graphic` (the check mark, or the "on" look) is shown exactly while it is on.
class Toggle : public Control, public PointerClickHandler {
public:
    Toggle() { role = "toggle"; }

    Event<bool> onValueChanged;
    Ref<ViewObject> graphic;
    bool interactable = true;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    // Sets the value without raising onValueChanged (scene set-up).
    void SetIsOnWithoutNotify(bool value);
    bool TakesPresses() const override { return interactable; }
    std::optional<bool> State() const override { return isOn_; }

    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override { RefreshGraphic(); }

private:
    void RefreshGraphic();
    bool isOn_ = false;
};

}  // namespace quorvel
