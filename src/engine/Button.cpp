/*
 * Turns pointer events into a button's tint and click event, and into a toggle's value and
 * graphic.
 */
#include "engine/Button.h"

#include "engine/ViewObject.h"

namespace quorvel {

void Button::SetInteractable(bool value) {
    interactable_ = value;
    RefreshTint();
}

void Button::RefreshTint() {
    auto* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    if (!interactable_)
        graphic->tint = disabledTint;
    else if (pressed_)
        graphic->tint = pressedTint;
    else
        graphic->tint = {1.0f, 1.0f, 1.0f, 1.0f};
}

void Button::OnPointerDown(const PointerEventData&) {
    // Recorded even while not interactable, though the disabled tint takes precedence; a button
    // enabled during a press then shows the pressed tint.
    pressed_ = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable_) onClick.Raise();
}

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    // The value and graphic change before the event, so its listeners already see the new state.
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable) SetIsOn(!isOn_);
}

}  // namespace quorvel
