/*
 * Keeps the reminder schedule in memory, mirrors it as one JSON entry in the preference store, and
 * publishes the earliest reminder to the page. The constructor loads the entry and publishes once;
 * later changes to the schedule go through Save, which rewrites the whole list and publishes
 * again. Channels are held in memory only, so each run must register a channel before
 * SendNotification accepts it.
 */
#include "backends/web/WebNotificationService.h"

#include <algorithm>
#include <limits>

#include "backends/web/BrowserCalls.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace quorvel {

namespace {

using Seconds = std::chrono::seconds;

// Whole seconds well inside the clock's range (some thirty thousand years each way).
constexpr int64_t SecondsLimit = int64_t(1) << 40;

// Rounds towards the past on both sides of the epoch: -1.5 s becomes -2, where a plain
// duration_cast would give -1.
int64_t ToSeconds(NotificationClock::time_point time) {
    return std::chrono::floor<Seconds>(time.time_since_epoch()).count();
}

template <typename T>
bool Member(const OrderedJson& entry, const char* name, T& field) {
    auto it = entry.find(name);
    return it != entry.end() && ReadJsonValue(*it, field);
}

// Fills `id` and `n` as it goes, so after a false result they may be half set and the caller must
// drop them.
bool ReadScheduled(const OrderedJson& entry, int& id, Notification& n) {
    if (!entry.is_object() || !Member(entry, "id", id) || id <= 0 ||
        !Member(entry, "title", n.title) || !Member(entry, "text", n.text) ||
        !Member(entry, "icon", n.smallIcon))
        return false;
    auto fireTime = entry.find("fireTime");
    if (fireTime == entry.end() || !fireTime->is_number_integer()) return false;
    // Checked while still unsigned: converted to int64_t first, 2^64 - 1 would become -1 and pass
    // the range test below.
    if (fireTime->is_number_unsigned() && fireTime->get<uint64_t>() > uint64_t(SecondsLimit))
        return false;
    auto seconds = fireTime->get<int64_t>();
    if (seconds < -SecondsLimit || seconds > SecondsLimit) return false;
    n.fireTime = NotificationClock::time_point(Seconds(seconds));
    return true;
}

}  // namespace

WebNotificationService::WebNotificationService(PrefStore& store) : store(store) {
    Load();
    qv_reminder_publish(NextReminderJson().c_str());
}

void WebNotificationService::Load() {
    if (!store.HasKey(StoreKey)) return;
    OrderedJson json = ParseJson(store.GetString(StoreKey));
    // Anything but an object gets end() here and is turned away by the next test. An object
    // without "scheduled" passes and counts as an empty schedule.
    auto list = json.is_object() ? json.find("scheduled") : json.end();
    if (!json.is_object() || (list != json.end() && !list->is_array())) {
        Log::Error(std::string("Saved entry \"") + StoreKey +
                   "\" is not a reminder schedule; no reminder is scheduled");
        return;
    }
    ReadJsonMember(json, "nextId", nextId);
    int skipped = 0;
    if (list != json.end()) {
        for (const OrderedJson& entry : *list) {
            Scheduled s{};
            if (ReadScheduled(entry, s.id, s.notification))
                scheduled.push_back(std::move(s));
            else
                ++skipped;
        }
    }
    // The stored nextId may be absent or behind the entries: with ids 3 and 7 and a nextId of 2,
    // it ends at 8. An id equal to the largest int is passed over, because adding one would
    // overflow.
    for (const Scheduled& s : scheduled)
        if (s.id < std::numeric_limits<int>::max()) nextId = std::max(nextId, s.id + 1);
    // Ids start at 1, since SendNotification returns 0 for failure and ReadScheduled refuses ids
    // of 0 or less.
    if (nextId < 1) nextId = 1;
    if (skipped > 0) {
        Log::Error("Ignored " + std::to_string(skipped) + " unreadable entries of saved entry \"" +
                   StoreKey + "\"");
    }
}

void WebNotificationService::Save() {
    OrderedJson json = OrderedJson::object();
    json["nextId"] = nextId;
    OrderedJson& list = json["scheduled"] = OrderedJson::array();
    for (const Scheduled& s : scheduled) {
        list.push_back({{"id", s.id},
                        {"title", s.notification.title},
                        {"text", s.notification.text},
                        {"icon", s.notification.smallIcon},
                        {"fireTime", ToSeconds(s.notification.fireTime)}});
    }
    store.SetString(StoreKey, DumpJson(json));
    qv_reminder_publish(NextReminderJson().c_str());
}

// Of reminders with the same fire time, min_element gives the one scheduled first.
std::string WebNotificationService::NextReminderJson() const {
    auto earliest = std::min_element(scheduled.begin(), scheduled.end(),
                                     [](const Scheduled& a, const Scheduled& b) {
                                         return a.notification.fireTime < b.notification.fireTime;
                                     });
    if (earliest == scheduled.end()) return "";
    const Notification& n = earliest->notification;
    OrderedJson json = {{"title", n.title},
                        {"text", n.text},
                        {"icon", n.smallIcon.empty() ? "" : "icons/" + n.smallIcon + "-192.png"},
                        {"fireTime", ToSeconds(n.fireTime)}};
    return DumpJson(json);
}

void WebNotificationService::CancelAllDisplayedNotifications() {
    qv_notifications_close_shown();
}

void WebNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    if (std::find(channels.begin(), channels.end(), channel.id) == channels.end())
        channels.push_back(channel.id);
}

int WebNotificationService::SendNotification(const Notification& notification,
                                             const std::string& channelId) {
    if (std::find(channels.begin(), channels.end(), channelId) == channels.end()) {
        Log::Error("No notification channel \"" + channelId + "\" is registered; nothing is sent");
        return 0;
    }
    int id = nextId;
    // The count goes from the largest int back to 1, which avoids signed overflow and keeps 0 free
    // as the failure result.
    nextId = nextId == std::numeric_limits<int>::max() ? 1 : nextId + 1;
    scheduled.push_back({id, notification});
    Save();
    return id;
}

// The fire time plays no part here: an entry counts as Scheduled for as long as it is in the list.
NotificationStatus WebNotificationService::CheckScheduledNotificationStatus(int id) {
    bool known = std::any_of(scheduled.begin(), scheduled.end(),
                             [id](const Scheduled& s) { return s.id == id; });
    return known ? NotificationStatus::Scheduled : NotificationStatus::Unavailable;
}

void WebNotificationService::CancelAllNotifications() {
    qv_notifications_close_shown();
    // With nothing scheduled the stored entry is already right, so the write and the publish are
    // spared.
    if (scheduled.empty()) return;
    scheduled.clear();
    Save();
}

}  // namespace quorvel
