/*
 * Subscribes to the Button found on its own component at start; without one, OnClick still works
 * when called directly.
 */
#include "shell/OpenUrlButton.h"

#include "engine/Button.h"
#include "engine/SystemServices.h"
#include "engine/ViewObject.h"

namespace quorvel {

void OpenUrlButton::Start() {
    if (auto* button = GetComponent<Button>())
        click = button->onClick.Subscribe([this] { OnClick(); });
}

void OpenUrlButton::OnClick() {
    SystemServices::OpenUrl(url);
}

}  // namespace quorvel
