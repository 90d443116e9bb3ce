#pragma once
// The bar's restart, asked once: while a game with a score above 0 is in progress a restart
// would throw that score away, so a dialog asks first ("New game" or "Keep playing") and time
// stands still meanwhile. A finished game or one without points restarts at once. A restart
// that goes ahead also offers an interstitial (paced by ShowAds).

#include "app/RestartButton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/ShowAds.h"

namespace quorvel {

class RestartConfirmation : public Component {
public:
    static constexpr const char* TimeHold = "ConfirmRestart";

    Ref<ViewObject> dialog;
    Ref<RestartButton> restart;
    Ref<ShowAds> interval;

    // The bar's restart control was pressed.
    void Request();
    void Confirm();
    void Cancel();

private:
    void ShowDialog(bool shown);
};

}  // namespace quorvel
