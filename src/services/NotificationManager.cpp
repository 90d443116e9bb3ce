#include "services/NotificationManager.h"

namespace quorvel {

void NotificationManager::Start() {
    NotificationService& service = NotificationService::Instance();
    service.CancelAllDisplayedNotifications();
    service.RegisterNotificationChannel(
        {ChannelId, ChannelTitle, ChannelDescription, ChannelImportance});

    Notification reminder{Title, Text, SmallIcon, service.Now() + Delay};
    int id = service.SendNotification(reminder, ChannelId);
    if (service.CheckScheduledNotificationStatus(id) != NotificationStatus::Scheduled) return;
    // The fresh reminder goes too, but the same one (same fire time) replaces it at once.
    service.CancelAllNotifications();
    service.SendNotification(reminder, ChannelId);
}

}  // namespace quorvel
