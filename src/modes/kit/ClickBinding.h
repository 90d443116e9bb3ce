#pragma once
// Binds a button's click to an action of the scene, as an editor binds a control to a method:
// the scene says what a control does without a component of its own for every pairing.

#include <functional>

#include "engine/Button.h"
#include "engine/Component.h"

namespace quorvel {

class ClickBinding : public Component {
public:
    ClickBinding(Ref<Button> button, std::function<void()> action)
        : button_(std::move(button)), action_(std::move(action)) {}

protected:
    void Awake() override {
        if (button_) subscription_ = button_->onClick.Subscribe([this] { action_(); });
    }

private:
    Ref<Button> button_;
    std::function<void()> action_;
    Subscription subscription_;
};

// The same for a toggle's value change.
class ToggleBinding : public Component {
public:
    ToggleBinding(Ref<Toggle> toggle, std::function<void(bool)> action)
        : toggle_(std::move(toggle)), action_(std::move(action)) {}

protected:
    void Awake() override {
        if (toggle_)
            subscription_ = toggle_->onValueChanged.Subscribe([this](bool v) { action_(v); });
    }

private:
    Ref<Toggle> toggle_;
    std::function<void(bool)> action_;
    Subscription subscription_;
};

}  // namespace quorvel
