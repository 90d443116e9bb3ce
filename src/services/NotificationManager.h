#pragma once
// The play reminder: every time the main scene starts (a restart of the game included), the
// app's notifications are cleared from the desktop and one reminder is scheduled five days
// ahead, so a player who comes back within five days never sees one. Where the service can
// tell that the new reminder is scheduled, every older one is dropped and the reminder sent
// once more, leaving exactly one; where it cannot, older reminders are left alone.

#include <chrono>

#include "engine/Component.h"
#include "engine/NotificationService.h"

namespace quorvel {

class NotificationManager : public Component {
public:
    static constexpr const char* ChannelId = "notif1";
    static constexpr const char* ChannelTitle = "playreminder";
    static constexpr const char* ChannelDescription = "Reminds the player to play the game";
    static constexpr NotificationImportance ChannelImportance = NotificationImportance::High;
    static constexpr const char* Title = "Quorvel";
    static constexpr const char* Text = "Ready to play?";
    static constexpr const char* SmallIcon = "icon_1";
    static constexpr std::chrono::days Delay{5};

protected:
    void Start() override;
};

}  // namespace quorvel
