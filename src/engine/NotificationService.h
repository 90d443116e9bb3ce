#pragma once
// The device's local-notification service as the game sees it: channels to send through,
// notifications scheduled for a fire time and known afterwards by the int id that sending
// returns, their status, and cancelling what is scheduled or shown.
//
// Ids are the service's own and stay valid across runs of the game: a reminder scheduled by
// one run is the one a later run cancels. The service also says what time it is, since fire
// times are judged by its clock.
//
// One service serves the whole process (it survives scene reloads). Until one is installed a
// device without notifications serves: nothing is ever scheduled and every status is
// unavailable, so tests and headless runs need nothing.

#include <chrono>
#include <memory>
#include <string>

namespace quorvel {

// The service's scale; 1 is not used by the game.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

using NotificationClock = std::chrono::system_clock;

// Options the game leaves off (bypassing do-not-disturb, badges, lights, vibration, lock-screen
// visibility) are not modelled: off is every service's default.
struct NotificationChannel {
    std::string id;
    std::string title;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

// The fields the game sets; the rest of what a service may offer stays zero or empty.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // name of an icon resource of the app
    NotificationClock::time_point fireTime;
};

class NotificationService {
public:
    // Where a service that keeps its own schedule keeps it in the preference store. The
    // schedule is the device's: saves carried to another device leave it behind.
    static constexpr const char* StoreKey = "Notifications";

    virtual ~NotificationService() = default;

    static NotificationService& Instance();
    // Replaces the process-wide service; nullptr brings back the one without notifications.
    static void Install(std::unique_ptr<NotificationService> service);

    virtual NotificationClock::time_point Now() const { return NotificationClock::now(); }

    // Removes the app's notifications that are shown now; scheduled ones stay.
    virtual void CancelAllDisplayedNotifications() = 0;
    // Registering an id again replaces that channel.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on the channel; returns its id.
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    // Removes every scheduled and every shown notification of the app.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace quorvel
