#pragma once
// The desktop's local-notification service. A desktop has no service that keeps a schedule
// while the game is closed, so the game keeps it itself, in its own entry of the preference
// store ("Notifications"), and shows what has come due whenever it runs: at start, and through
// `quorvel --deliver-reminders`, which a timer of the player's can run daily. Showing and
// closing go through a NotificationDisplay (the desktop's notification daemon), which answers
// later; until it reports a notification shown, that one stays scheduled, so a run without a
// daemon loses nothing.
//
// Ids count up across runs and are never handed out twice while in use. A notification is
// scheduled (1) until shown, delivered (2) from then until it is cancelled or closed by
// CancelAllDisplayedNotifications, and unavailable (-1) otherwise.
//
// Main thread only; every change is written to the store before the call returns.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/desktop/NotificationDisplay.h"
#include "engine/NotificationService.h"
#include "engine/PrefStore.h"

namespace quorvel {

class DesktopNotificationService : public NotificationService {
public:
    using Clock = std::function<NotificationClock::time_point()>;

    struct Outcome {
        int shown = 0;
        int failed = 0;
    };

    // Icons are found as `iconFolder`/<name>.svg. A stored schedule that cannot be read is
    // dropped with one error logged.
    DesktopNotificationService(PrefStore& store, std::filesystem::path iconFolder,
                               std::unique_ptr<NotificationDisplay> display,
                               Clock clock = &NotificationClock::now);
    // Waits for the display and records what it showed.
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    NotificationClock::time_point Now() const override { return clock(); }
    void CancelAllDisplayedNotifications() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    // A channel that was never registered schedules nothing: 0 is returned, which is no id.
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelAllNotifications() override;

    // Hands every scheduled notification whose fire time has come to the display, once;
    // returns how many.
    int DeliverDueNotifications();
    // At the game's start the player is here: what has come due counts as delivered without
    // being shown, since the main scene would close it at once. Returns how many.
    int SetAsideDueNotifications();
    // Waits until the display has done all it was asked and records the results; counts what
    // came in during this call.
    Outcome WaitForDisplay();
    std::optional<NotificationClock::time_point> NextFireTime() const;

private:
    struct Scheduled {
        int id;
        std::string channelId;
        Notification notification;
    };
    struct Delivered {
        int id;
        ShownNotification shown;
    };

    void Load();
    void Save();
    Outcome ApplyResults();
    // Its fire time has come and the display has not been asked to show it yet.
    bool IsDue(const Scheduled& s, NotificationClock::time_point now) const;
    int TakeId();
    // Closes what is shown and forgets it; true when that changed what is stored.
    bool CloseDisplayed();

    PrefStore& store;
    const std::filesystem::path iconFolder;
    const std::unique_ptr<NotificationDisplay> display;
    const Clock clock;

    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    std::vector<Delivered> delivered;

    std::set<int> beingShown;
    bool failureLogged = false;
};

}  // namespace quorvel
