#include "engine/NotificationService.h"

namespace quorvel {

namespace {

// A device without notifications: the game runs, it just never reminds anyone.
class NoNotificationService : public NotificationService {
public:
    void CancelAllDisplayedNotifications() override {}
    void RegisterNotificationChannel(const NotificationChannel&) override {}
    // The id means nothing here, since the status is unavailable for any id.
    int SendNotification(const Notification&, const std::string&) override { return 0; }
    NotificationStatus CheckScheduledNotificationStatus(int) override {
        return NotificationStatus::Unavailable;
    }
    void CancelAllNotifications() override {}
};

std::unique_ptr<NotificationService>& Slot() {
    static std::unique_ptr<NotificationService> service = std::make_unique<NoNotificationService>();
    return service;
}

}  // namespace

NotificationService& NotificationService::Instance() {
    return *Slot();
}

void NotificationService::Install(std::unique_ptr<NotificationService> service) {
    // The replaced service is destroyed here, so a reference obtained from Instance must not be
    // kept across Install.
    Slot() = service ? std::move(service) : std::make_unique<NoNotificationService>();
}

}  // namespace quorvel
