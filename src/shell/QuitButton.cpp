/*
 * Two routes end the app: the click subscribed at start when a Button is found, and QuitApp when
 * called directly.
 */
#include "shell/QuitButton.h"

#include "engine/Button.h"
#include "engine/SystemServices.h"
#include "engine/ViewObject.h"

namespace quorvel {

void QuitButton::Start() {
    if (auto* button = GetComponent<Button>())
        click = button->onClick.Subscribe([this] { OnClick(); });
}

void QuitButton::OnClick() {
    SystemServices::QuitApp();
}

void QuitButton::QuitApp() {
    SystemServices::QuitApp();
}

}  // namespace quorvel
