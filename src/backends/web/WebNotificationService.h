#pragma once
// The browser's play reminder. A page cannot wake itself, so the schedule lives in the
// preference store (its own entry, as on the desktop) and the page hands its earliest reminder
// to the service worker, which shows it while the game is closed when the browser wakes it
// (periodic background sync, where the browser offers it). The page itself shows nothing and
// never asks for permission: the player allows reminders in the page's saves panel, and
// without that permission the browser shows none.
//
// Ids count up across runs. A notification is scheduled (1) until it is cancelled and
// unavailable (-1) otherwise: the page does not learn which ones the worker has shown.
//
// The worker shows the app's icon as icons/<smallIcon>-192.png beside the page.

#include <string>
#include <vector>

#include "engine/NotificationService.h"
#include "engine/PrefStore.h"

namespace quorvel {

class WebNotificationService : public NotificationService {
public:
    // A stored schedule that cannot be read is dropped with one error logged.
    explicit WebNotificationService(PrefStore& store);
    WebNotificationService(const WebNotificationService&) = delete;
    WebNotificationService& operator=(const WebNotificationService&) = delete;

    void CancelAllDisplayedNotifications() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    // A channel that was never registered schedules nothing: 0 is returned, which is no id.
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelAllNotifications() override;

    // What the service worker is given: the earliest reminder as JSON, or "" for none.
    std::string NextReminderJson() const;

private:
    struct Scheduled {
        int id;
        Notification notification;
    };

    void Load();
    // Stores the schedule and hands the worker its earliest reminder.
    void Save();

    PrefStore& store;
    int nextId = 1;
    std::vector<std::string> channels;  // the browser has no channels; only their ids matter
    std::vector<Scheduled> scheduled;
};

}  // namespace quorvel
