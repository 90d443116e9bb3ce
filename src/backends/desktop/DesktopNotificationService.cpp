/*
 * Keeps a schedule of reminders in memory, mirrors it as one JSON entry in the preference store,
 * and passes due ones to a display that answers later. A notification enters `scheduled` when
 * sent, has its id in `beingShown` from the hand-over until the result arrives, and moves to
 * `delivered` once that result says it was shown. Except for NextFireTime, the calls that read or
 * change the lists collect waiting results first, so they decide on current state. Changes are
 * made in memory and then written whole by Save; Load rebuilds the lists at construction and
 * repairs the ids in them.
 */
#include "backends/desktop/DesktopNotificationService.h"

#include <algorithm>
#include <limits>

#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::seconds;

// Fire times are kept as whole seconds since the epoch; beyond these the clock cannot hold
// them.
constexpr int64_t LatestSecond =
    std::chrono::duration_cast<Seconds>(NotificationClock::duration::max()).count();
// The range is symmetric: the cast above truncates, so the negated value also fits the clock's
// duration without overflow.
constexpr int64_t EarliestSecond = -LatestSecond;

// Floor rounds towards the past on both sides of the epoch (10.9 s gives 10, -0.5 s gives -1), so
// a reminder reloaded from the store is never later than the one that was sent.
int64_t ToSeconds(NotificationClock::time_point time) {
    return std::chrono::floor<Seconds>(time.time_since_epoch()).count();
}

bool ReadSeconds(const OrderedJson& value, NotificationClock::time_point& out) {
    if (!value.is_number_integer()) return false;
    // This has to come before the signed read: 2^64-1 read as int64_t would become -1 and pass the
    // range check below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(LatestSecond)) return false;
    auto seconds = value.get<int64_t>();
    if (seconds < EarliestSecond || seconds > LatestSecond) return false;
    out = NotificationClock::time_point(Seconds(seconds));
    return true;
}

bool ReadImportance(const OrderedJson& value, NotificationImportance& out) {
    int level = -1;
    if (!ReadJsonValue(value, level)) return false;
    // The number is matched against the known levels instead of being cast, so a stored 57, say,
    // rejects its entry and cannot become an importance that no other code expects.
    for (auto known : {NotificationImportance::None, NotificationImportance::Low,
                       NotificationImportance::Default, NotificationImportance::High}) {
        if (static_cast<int>(known) == level) {
            out = known;
            return true;
        }
    }
    return false;
}

bool ReadDaemonId(const OrderedJson& value, uint32_t& out) {
    // Parsed JSON integers count as unsigned only when they are not negative, so -1 fails here, as
    // does anything above 32 bits that the cast below would cut short.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        return false;
    out = static_cast<uint32_t>(value.get<uint64_t>());
    return true;
}

// Each reader takes one stored entry whole or not at all.
template <typename T, typename Read>
int ReadList(const OrderedJson& object, const char* name, std::vector<T>& out, Read read) {
    auto list = object.find(name);
    if (list == object.end()) return 0;
    // Returns how many entries were dropped. A missing list counts as none, while a value that is
    // not a list counts as one, so that it still shows up in the log.
    if (!list->is_array()) return 1;
    int skipped = 0;
    for (const OrderedJson& entry : *list) {
        // Each entry is read into a fresh item, so one that fails halfway leaves nothing of itself
        // in `out`.
        T item{};
        if (entry.is_object() && read(entry, item))
            out.push_back(std::move(item));
        else
            ++skipped;
    }
    return skipped;
}

// False when the field is absent or cannot be read as T, which lets the readers in Load chain
// their fields with && and stop at the first bad one.
template <typename T>
bool Member(const OrderedJson& entry, const char* name, T& field) {
    auto it = entry.find(name);
    return it != entry.end() && ReadJsonValue(*it, field);
}

// The freedesktop scale has low, normal and critical; critical ones never go away by
// themselves, which no reminder deserves.
uint8_t UrgencyOf(NotificationImportance importance) {
    return importance == NotificationImportance::None || importance == NotificationImportance::Low
               ? 0
               : 1;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(PrefStore& store, fs::path iconFolder,
                                                       std::unique_ptr<NotificationDisplay> display,
                                                       Clock clock)
    : store(store),
      iconFolder(std::move(iconFolder)),
      display(std::move(display)),
      clock(std::move(clock)) {
    Load();
}

// This may still write to the store, which therefore has to outlive the service. Without the wait,
// a reminder shown late would stay stored as scheduled and be shown again by the next run.
DesktopNotificationService::~DesktopNotificationService() {
    WaitForDisplay();
}

void DesktopNotificationService::Load() {
    if (!store.HasKey(StoreKey)) return;
    OrderedJson json = ParseJson(store.GetString(StoreKey));
    if (!json.is_object()) {
        Log::Error(std::string("Saved entry \"") + StoreKey +
                   "\" is not a JSON object; no reminder is scheduled");
        return;
    }
    // The result is not checked, because the end of Load raises the counter past every id in use
    // whatever was read here.
    ReadJsonMember(json, "nextId", nextId);
    int skipped = ReadList(json, "channels", channels, [](const OrderedJson& e, auto& channel) {
        auto importance = e.find("importance");
        return Member(e, "id", channel.id) && Member(e, "title", channel.title) &&
               Member(e, "description", channel.description) && importance != e.end() &&
               ReadImportance(*importance, channel.importance);
    });
    // Ids must be positive, since SendNotification returns 0 for "nothing sent". The channel need
    // not be among those loaded: delivery falls back to the default importance for an unknown one.
    skipped += ReadList(json, "scheduled", scheduled, [](const OrderedJson& e, Scheduled& s) {
        auto fireTime = e.find("fireTime");
        return Member(e, "id", s.id) && s.id > 0 && Member(e, "channel", s.channelId) &&
               Member(e, "title", s.notification.title) && Member(e, "text", s.notification.text) &&
               Member(e, "icon", s.notification.smallIcon) && fireTime != e.end() &&
               ReadSeconds(*fireTime, s.notification.fireTime);
    });
    skipped += ReadList(json, "delivered", delivered, [](const OrderedJson& e, Delivered& d) {
        auto daemonId = e.find("daemonId");
        return Member(e, "id", d.id) && d.id > 0 && Member(e, "bus", d.shown.busId) &&
               Member(e, "daemon", d.shown.daemon) && daemonId != e.end() &&
               ReadDaemonId(*daemonId, d.shown.daemonId);
    });

    // An id given twice keeps its first entry, so that status and cancelling stay unambiguous.
    std::set<int> seen;
    // Both lists share `seen` and the scheduled one is checked first, so an id 4 found in both
    // stays scheduled and its delivered entry is dropped.
    auto repeated = [&seen](int id) { return !seen.insert(id).second; };
    skipped += static_cast<int>(
        std::erase_if(scheduled, [&](const Scheduled& s) { return repeated(s.id); }));
    skipped += static_cast<int>(
        std::erase_if(delivered, [&](const Delivered& d) { return repeated(d.id); }));
    int highest = seen.empty() ? 0 : *seen.rbegin();
    // With ids 3 and 7 in use and a stored counter of 5, the next id becomes 8. If the highest is
    // already the largest int, counting restarts at 1 and TakeId steps over those in use.
    if (nextId <= highest) nextId = highest == std::numeric_limits<int>::max() ? 1 : highest + 1;
    if (nextId < 1) nextId = 1;

    // Nothing is written back here; the dropped entries leave the store with the next Save.
    if (skipped > 0) {
        Log::Error("Ignored " + std::to_string(skipped) + " unreadable entries of saved entry \"" +
                   StoreKey + "\"");
    }
}

// Field names and value types must match what Load reads, or entries are dropped at the next
// start. `beingShown` is not stored, so a reminder whose result never arrived is simply due again
// in the next run.
void DesktopNotificationService::Save() {
    OrderedJson json = OrderedJson::object();
    json["nextId"] = nextId;
    // Each list is filled before the next key is added, because an ordered object may move its
    // members as it grows, which would leave this reference dangling.
    OrderedJson& channelList = json["channels"] = OrderedJson::array();
    for (const NotificationChannel& channel : channels) {
        // The importance is stored as its number, so renumbering the enum would change the meaning
        // of channels already saved.
        channelList.push_back({{"id", channel.id},
                               {"title", channel.title},
                               {"description", channel.description},
                               {"importance", static_cast<int>(channel.importance)}});
    }
    OrderedJson& scheduledList = json["scheduled"] = OrderedJson::array();
    for (const Scheduled& s : scheduled) {
        scheduledList.push_back({{"id", s.id},
                                 {"channel", s.channelId},
                                 {"title", s.notification.title},
                                 {"text", s.notification.text},
                                 {"icon", s.notification.smallIcon},
                                 {"fireTime", ToSeconds(s.notification.fireTime)}});
    }
    OrderedJson& deliveredList = json["delivered"] = OrderedJson::array();
    for (const Delivered& d : delivered) {
        deliveredList.push_back({{"id", d.id},
                                 {"bus", d.shown.busId},
                                 {"daemon", d.shown.daemon},
                                 {"daemonId", d.shown.daemonId}});
    }
    store.SetString(StoreKey, DumpJson(json));
}

DesktopNotificationService::Outcome DesktopNotificationService::ApplyResults() {
    Outcome outcome;
    bool changed = false;
    for (DisplayResult& result : display->TakeResults()) {
        // The mark goes whatever the result, so a reminder that failed is due again and the next
        // DeliverDueNotifications retries it.
        beingShown.erase(result.id);
        auto it = std::find_if(scheduled.begin(), scheduled.end(),
                               [&](const Scheduled& s) { return s.id == result.id; });
        if (result.shown) {
            ++outcome.shown;
            // One cancelled while it was being shown has been closed by the display since.
            if (it == scheduled.end()) continue;
            delivered.push_back({result.id, *result.shown});
            scheduled.erase(it);
            changed = true;
        } else {
            ++outcome.failed;
            // Logged once in the life of the service, as each retry without a daemon would
            // otherwise repeat the line.
            if (!failureLogged) {
                Log::Error("Could not show a reminder (" + result.error +
                           "); reminders stay scheduled until they can be shown");
                failureLogged = true;
            }
        }
    }
    // One write covers the whole batch; failures alone change nothing that is stored.
    if (changed) Save();
    return outcome;
}

int DesktopNotificationService::TakeId() {
    auto inUse = [this](int id) {
        return std::any_of(scheduled.begin(), scheduled.end(),
                           [id](const Scheduled& s) { return s.id == id; }) ||
               std::any_of(delivered.begin(), delivered.end(),
                           [id](const Delivered& d) { return d.id == id; });
    };
    for (;;) {
        int id = nextId;
        // Wraps to 1 and not 0, which is no id. The advanced counter reaches the store only
        // through the caller's Save.
        nextId = nextId == std::numeric_limits<int>::max() ? 1 : nextId + 1;
        if (!inUse(id)) return id;
    }
}

// Does not save, so that callers can combine it with changes of their own. They must run
// ApplyResults first, or a notification just reported as shown would be missing from `delivered`.
bool DesktopNotificationService::CloseDisplayed() {
    std::vector<ShownNotification> shown;
    for (const Delivered& d : delivered) shown.push_back(d.shown);
    // Those on their way to the screen are shown already as far as the player is concerned.
    size_t before = scheduled.size();
    std::erase_if(scheduled, [this](const Scheduled& s) { return beingShown.count(s.id) != 0; });
    bool changed = !delivered.empty() || scheduled.size() != before;
    delivered.clear();
    // Called even with an empty list, since the display also closes what it is still showing.
    display->Close(std::move(shown));
    return changed;
}

void DesktopNotificationService::CancelAllDisplayedNotifications() {
    ApplyResults();
    if (CloseDisplayed()) Save();
}

void DesktopNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    ApplyResults();
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering an identical channel again writes nothing. Scheduled reminders hold only the
    // channel's id, so a changed importance also applies to those already waiting.
    if (it != channels.end()) {
        if (it->title == channel.title && it->description == channel.description &&
            it->importance == channel.importance)
            return;
        *it = channel;
    } else {
        channels.push_back(channel);
    }
    Save();
}

int DesktopNotificationService::SendNotification(const Notification& notification,
                                                 const std::string& channelId) {
    ApplyResults();
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const NotificationChannel& c) { return c.id == channelId; })) {
        Log::Error("No notification channel \"" + channelId + "\" is registered; nothing is sent");
        return 0;
    }
    // Even a fire time in the past is only scheduled here; showing it waits for
    // DeliverDueNotifications.
    int id = TakeId();
    scheduled.push_back({id, channelId, notification});
    Save();
    return id;
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) {
    ApplyResults();
    // One handed to the display but not yet reported still counts as scheduled.
    if (std::any_of(scheduled.begin(), scheduled.end(),
                    [id](const Scheduled& s) { return s.id == id; }))
        return NotificationStatus::Scheduled;
    if (std::any_of(delivered.begin(), delivered.end(),
                    [id](const Delivered& d) { return d.id == id; }))
        return NotificationStatus::Delivered;
    return NotificationStatus::Unavailable;
}

void DesktopNotificationService::CancelAllNotifications() {
    ApplyResults();
    bool changed = !scheduled.empty();
    scheduled.clear();
    // CloseDisplayed stands on the left of the || so that it runs even when the schedule had
    // entries; the other way round it would be skipped.
    changed = CloseDisplayed() || changed;
    if (changed) Save();
}

bool DesktopNotificationService::IsDue(const Scheduled& s,
                                       NotificationClock::time_point now) const {
    return s.notification.fireTime <= now && beingShown.count(s.id) == 0;
}

int DesktopNotificationService::DeliverDueNotifications() {
    ApplyResults();
    // The clock is read once, so every reminder in this pass is judged against the same moment.
    auto now = clock();
    int handed = 0;
    for (const Scheduled& s : scheduled) {
        if (!IsDue(s, now)) continue;
        auto channel =
            std::find_if(channels.begin(), channels.end(),
                         [&](const NotificationChannel& c) { return c.id == s.channelId; });
        DisplayRequest request;
        request.id = s.id;
        request.title = s.notification.title;
        request.text = s.notification.text;
        if (!s.notification.smallIcon.empty()) {
            // A missing or unreadable icon leaves the path empty, and the reminder is shown
            // without one.
            std::error_code ec;
            fs::path icon = fs::absolute(iconFolder / (s.notification.smallIcon + ".svg"), ec);
            if (!ec && fs::is_regular_file(icon, ec)) request.iconPath = icon.string();
        }
        request.urgency = UrgencyOf(channel != channels.end() ? channel->importance
                                                              : NotificationImportance::Default);
        // Keeps a second call before the result arrives from asking for the same reminder again.
        beingShown.insert(s.id);
        display->Show(std::move(request));
        ++handed;
    }
    return handed;
}

int DesktopNotificationService::SetAsideDueNotifications() {
    ApplyResults();
    const auto now = clock();
    // One already on its way to the screen is left to the display, which reports it shown.
    const size_t count =
        std::erase_if(scheduled, [&](const Scheduled& s) { return IsDue(s, now); });
    if (count > 0) Save();
    return static_cast<int>(count);
}

DesktopNotificationService::Outcome DesktopNotificationService::WaitForDisplay() {
    // Finishing first makes sure that the results of everything asked for are there to be
    // collected.
    display->Finish();
    return ApplyResults();
}

// Empty when nothing is scheduled. It does not collect results, so the time may lie in the past,
// for a reminder that is due or still being shown.
std::optional<NotificationClock::time_point> DesktopNotificationService::NextFireTime() const {
    std::optional<NotificationClock::time_point> next;
    for (const Scheduled& s : scheduled)
        if (!next || s.notification.fireTime < *next) next = s.notification.fireTime;
    return next;
}

}  // namespace quorvel
