#pragma once
// Test double of the local-notification service: a device whose clock the test sets, which
// keeps what is scheduled and shown and writes down every call. `reportedStatus` makes it a
// service that answers every status query the same way (one that cannot tell, say).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/NotificationService.h"

namespace quorvel {

class FakeNotificationService : public NotificationService {
public:
    struct Entry {
        int id;
        std::string channelId;
        Notification notification;
    };

    NotificationClock::time_point now{};
    std::optional<NotificationStatus> reportedStatus;
    // "cancel displayed", "register <channel>", "send <id>", "status <id>", "cancel all"
    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> scheduled;
    std::vector<Entry> displayed;

    NotificationClock::time_point Now() const override { return now; }

    void CancelAllDisplayedNotifications() override {
        calls.push_back("cancel displayed");
        displayed.clear();
    }
    void RegisterNotificationChannel(const NotificationChannel& channel) override {
        calls.push_back("register " + channel.id);
        std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
        channels.push_back(channel);
    }
    int SendNotification(const Notification& notification, const std::string& channelId) override {
        int id = nextId++;
        calls.push_back("send " + std::to_string(id));
        scheduled.push_back({id, channelId, notification});
        return id;
    }
    NotificationStatus CheckScheduledNotificationStatus(int id) override {
        calls.push_back("status " + std::to_string(id));
        if (reportedStatus) return *reportedStatus;
        auto has = [id](const std::vector<Entry>& entries) {
            return std::any_of(entries.begin(), entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        };
        if (has(scheduled)) return NotificationStatus::Scheduled;
        if (has(displayed)) return NotificationStatus::Delivered;
        return NotificationStatus::Unavailable;
    }
    void CancelAllNotifications() override {
        calls.push_back("cancel all");
        scheduled.clear();
        displayed.clear();
    }

    // The device shows what has come due by its clock.
    void DeliverDue() {
        auto due =
            std::stable_partition(scheduled.begin(), scheduled.end(),
                                  [this](const Entry& e) { return e.notification.fireTime > now; });
        displayed.insert(displayed.end(), due, scheduled.end());
        scheduled.erase(due, scheduled.end());
    }

private:
    int nextId = 1;
};

}  // namespace quorvel
