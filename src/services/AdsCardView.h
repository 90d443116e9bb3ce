#pragma once
// The full-screen card of a house advertisement: a backdrop that keeps taps off the game, a
// poster inviting to another mode or theme, a countdown line and a close control. The service
// decides what the countdown says and when the card may be closed.

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "services/HouseAdsSettings.h"

namespace quorvel {

class AdsCardView : public Component {
public:
    // Object names, for the scene's tools and tests.
    static constexpr const char* CardName = "AdsCard";
    static constexpr const char* CloseName = "AdsClose";
    static constexpr const char* CountdownName = "AdsCountdown";

    // Builds the card as the last child of `parent`; `onClose` runs when the player taps the
    // close control while it is shown.
    static AdsCardView& Create(ViewObject& parent, const HouseAdsSettings& settings,
                               const HouseAdCard& card, std::function<void()> onClose);

    void SetCountdown(const std::string& line);
    void SetClosable(bool closable);

private:
    Ref<Text> countdown_;
    Ref<ViewObject> close_;
    Subscription closeClick_;
};

}  // namespace quorvel
