// The desktop's notification service on the real store, with a display the test answers for.
// Each Open() is a new run of the game on the same data folder.

#include "backends/desktop/DesktopNotificationService.h"

#include <gtest/gtest.h>

#include "FakeNotificationDisplay.h"
#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeNotificationDisplay;
using testing::LogRecorder;
using testing::TempFolder;
using Status = NotificationStatus;

// The channel's importance sets the urgency the display is asked for: 1 for this High one, 0 for
// the Low one below.
const NotificationChannel Reminders{"notif1", "playreminder", "Reminds the player to play the game",
                                    NotificationImportance::High};
const NotificationChannel Quiet{"quiet", "quiet", "Low importance", NotificationImportance::Low};

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The old service goes first because it works on the store by reference. The fake display is
    // new in each run, so its records cover that run alone, while the folder and the test's clock
    // carry on.
    void Open() {
        service.reset();
        store = std::make_unique<SqlitePrefStore>(folder.Path());
        auto fake = std::make_unique<FakeNotificationDisplay>();
        display = fake.get();
        service = std::make_unique<DesktopNotificationService>(
            *store, IconFolder(), std::move(fake), [this] { return now; });
    }
    // A run that starts on this saved text.
    void OpenWithSaved(const std::string& text) {
        service.reset();
        store = std::make_unique<SqlitePrefStore>(folder.Path());
        // Written while no service exists, so none can save its own schedule over the text. Open
        // then replaces this store with one that reads it from the folder.
        store->SetString(DesktopNotificationService::StoreKey, text);
        Open();
    }
    static fs::path IconFolder() { return fs::path(QUORVEL_SOURCE_DIR) / "assets" / "icons"; }

    // A negative fromNow gives a reminder that is already due. The fire time is fixed at the call
    // and does not move when the test changes now.
    Notification Reminder(NotificationClock::duration fromNow, std::string icon = "icon_1") {
        return {"Quorvel", "Ready to play?", std::move(icon), now + fromNow};
    }
    Status StatusOf(int id) { return service->CheckScheduledNotificationStatus(id); }

    // Members are destroyed in reverse order: the service first, then the store it refers to, then
    // the folder.
    TempFolder folder;
    // The service reads the time through this member, so tests move time by changing it and never
    // wait. The saved entry in the broken schedule test uses the same number as its fire time.
    NotificationClock::time_point now{std::chrono::seconds(1'750'000'000)};
    std::unique_ptr<SqlitePrefStore> store;
    // Owned by the service; the pointer is good only until the next Open.
    FakeNotificationDisplay* display = nullptr;
    std::unique_ptr<DesktopNotificationService> service;
};

TEST_F(DesktopNotificationServiceTest, ScheduleAndIdsSurviveTheProcess) {
    Open();
    service->RegisterNotificationChannel(Reminders);
    int later = service->SendNotification(Reminder(120h), "notif1");
    int sooner = service->SendNotification(Reminder(24h), "notif1");
    // Ids follow the order of sending, not the fire times.
    EXPECT_EQ(later, 1);
    EXPECT_EQ(sooner, 2);
    EXPECT_EQ(StatusOf(later), Status::Scheduled);
    EXPECT_EQ(StatusOf(99), Status::Unavailable);
    EXPECT_EQ(StatusOf(0), Status::Unavailable);

    Open();
    EXPECT_EQ(StatusOf(later), Status::Scheduled);
    EXPECT_EQ(StatusOf(sooner), Status::Scheduled);
    // The earliest of the two, although it was sent second.
    EXPECT_EQ(service->NextFireTime(), now + 24h);
    EXPECT_EQ(service->SendNotification(Reminder(1h), "notif1"), 3) << "ids go on counting";
    service->CancelAllNotifications();
    EXPECT_EQ(StatusOf(later), Status::Unavailable);

    Open();
    for (int id : {1, 2, 3}) EXPECT_EQ(StatusOf(id), Status::Unavailable) << id;
    EXPECT_FALSE(service->NextFireTime().has_value());
    // Cancelling emptied the schedule but left the id counter alone: 1 to 3 are used up, so 4
    // comes next.
    EXPECT_EQ(service->SendNotification(Reminder(1h), "notif1"), 4) << "the channel is kept too";
    EXPECT_TRUE(display->calls.empty()) << "nothing was due or shown: the daemon is never asked";

    LogRecorder log;
    // 0 means that nothing was scheduled; ids start at 1, so it cannot be mistaken for one.
    EXPECT_EQ(service->SendNotification(Reminder(1h), "nobody registered this"), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("nobody registered this"), std::string::npos);
}

TEST_F(DesktopNotificationServiceTest, SettingAsideDropsWhatIsDueUnshownAndKeepsTheRest) {
    Open();
    service->RegisterNotificationChannel(Reminders);
    int onItsWay = service->SendNotification(Reminder(-2h), "notif1");
    // The test gives no answer for this one, so it stays in the hands of the display.
    ASSERT_EQ(service->DeliverDueNotifications(), 1);
    int overdue = service->SendNotification(Reminder(-1s), "notif1");
    int later = service->SendNotification(Reminder(120h), "notif1");

    // Of three reminders one counts: the first is already with the display and the last is not due
    // for 120 hours.
    EXPECT_EQ(service->SetAsideDueNotifications(), 1);
    EXPECT_EQ(StatusOf(overdue), Status::Unavailable);
    EXPECT_EQ(StatusOf(onItsWay), Status::Scheduled) << "the display still reports on it";
    EXPECT_EQ(StatusOf(later), Status::Scheduled);
    // Still only the delivery from before; setting aside shows nothing.
    EXPECT_EQ(display->shown.size(), 1u);

    Open();
    EXPECT_EQ(StatusOf(overdue), Status::Unavailable) << "what was set aside stays so";
    EXPECT_EQ(StatusOf(later), Status::Scheduled);
}

TEST_F(DesktopNotificationServiceTest, ADueReminderIsShownOnceAndDeliveredOnceTheDaemonShowedIt) {
    Open();
    service->RegisterNotificationChannel(Reminders);
    service->RegisterNotificationChannel(Quiet);
    // Sent first but due last, so the ids (1, then 2) run against the order of showing.
    int inFiveDays = service->SendNotification(Reminder(120h), "notif1");
    int overdue = service->SendNotification(Reminder(-1s, "no_such_icon"), "quiet");

    EXPECT_EQ(service->DeliverDueNotifications(), 1);
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(display->shown[0].id, overdue);
    EXPECT_EQ(display->shown[0].title, "Quorvel");
    EXPECT_EQ(display->shown[0].text, "Ready to play?");
    EXPECT_EQ(display->shown[0].iconPath, "") << "an icon the game does not have is left out";
    EXPECT_EQ(display->shown[0].urgency, 0);

    // The clock lands exactly on the fire time, which already counts as due.
    now += 120h;
    EXPECT_EQ(service->DeliverDueNotifications(), 1) << "the one on its way is not asked twice";
    ASSERT_EQ(display->shown.size(), 2u);
    EXPECT_EQ(display->shown[1].id, inFiveDays);
    EXPECT_EQ(display->shown[1].iconPath, fs::absolute(IconFolder() / "icon_1.svg").string());
    EXPECT_TRUE(fs::is_regular_file(display->shown[1].iconPath));
    EXPECT_EQ(display->shown[1].urgency, 1);
    EXPECT_EQ(StatusOf(inFiveDays), Status::Scheduled) << "until the daemon has answered";

    // Answer plays the daemon's reply and returns the record of bus, daemon and number, which the
    // close after the restart is compared with.
    ShownNotification first = display->Answer(overdue);
    ShownNotification second = display->Answer(inFiveDays);
    EXPECT_EQ(StatusOf(inFiveDays), Status::Delivered);
    EXPECT_EQ(StatusOf(overdue), Status::Delivered);

    // The new display has shown nothing itself, so what it is told to close below can only come
    // from the saved records.
    Open();
    EXPECT_EQ(StatusOf(inFiveDays), Status::Delivered);
    EXPECT_EQ(service->DeliverDueNotifications(), 0);
    service->CancelAllDisplayedNotifications();
    // Both go out in one call, in the order they were answered.
    EXPECT_EQ(display->calls, (std::vector<std::string>{"close " + std::to_string(first.daemonId) +
                                                        " " + std::to_string(second.daemonId)}));
    EXPECT_EQ(display->closed, (std::vector<ShownNotification>{first, second}))
        << "closed with the bus and daemon that showed them";
    EXPECT_EQ(StatusOf(inFiveDays), Status::Unavailable);

    // Opened once more to see that the cancel was saved and not just kept in memory.
    Open();
    EXPECT_EQ(StatusOf(overdue), Status::Unavailable);
}

TEST_F(DesktopNotificationServiceTest, WithoutADaemonTheReminderStaysScheduledAndOneLineIsLogged) {
    LogRecorder log;
    Open();
    service->RegisterNotificationChannel(Reminders);
    int id = service->SendNotification(Reminder(-1min), "notif1");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A failure ends the wait for an answer, so the reminder is due again and the second round
        // also returns 1.
        EXPECT_EQ(service->DeliverDueNotifications(), 1) << attempt;
        display->Fail(id, "no session bus");
        EXPECT_EQ(StatusOf(id), Status::Scheduled) << attempt;
    }
    // Two failures, one line: the same trouble is not logged again within the run. This is checked
    // before the next Open, which starts another run.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no session bus"), std::string::npos) << log.Errors()[0];

    Open();
    EXPECT_EQ(StatusOf(id), Status::Scheduled);
    EXPECT_EQ(service->DeliverDueNotifications(), 1) << "the next run tries again";
}

TEST_F(DesktopNotificationServiceTest, ACancelWhileTheDaemonIsShowingLeavesNothingBehind) {
    struct Case {
        const char* name;
        void (NotificationService::*cancel)();
    };
    const Case cases[] = {
        {"cancel all", &NotificationService::CancelAllNotifications},
        {"cancel displayed", &NotificationService::CancelAllDisplayedNotifications},
    };
    for (const Case& c : cases) {
        Open();
        // The cases share one data folder, so whatever an earlier case left is cancelled first.
        service->CancelAllNotifications();
        service->RegisterNotificationChannel(Reminders);
        int id = service->SendNotification(Reminder(-1s), "notif1");
        service->DeliverDueNotifications();
        // Drops the record of the show, so that only what the cancel asks for is left to compare.
        display->calls.clear();
        (service.get()->*c.cancel)();
        // No number follows the word, since the daemon has not given one yet.
        EXPECT_EQ(display->calls, std::vector<std::string>{"close"})
            << c.name << ": the display closes what it is still showing";
        // The answer arrives after the cancel and must not bring the reminder back as delivered.
        display->Answer(id);
        EXPECT_EQ(StatusOf(id), Status::Unavailable) << c.name;
        Open();
        EXPECT_EQ(StatusOf(id), Status::Unavailable) << c.name;
        EXPECT_FALSE(service->NextFireTime().has_value()) << c.name;
    }
}

TEST_F(DesktopNotificationServiceTest, ABrokenSavedScheduleKeepsWhatCanBeReadWithOneLogLine) {
    const std::string good =
        R"({"id":4,"channel":"notif1","title":"Quorvel","text":"Ready to play?","icon":"icon_1",)"
        R"("fireTime":1750000000})";
    struct Case {
        const char* name;
        std::string saved;
        // The ids that must still be scheduled after loading; the others from 1 to 9 must be
        // unavailable.
        std::vector<int> scheduled;
        // The id the next reminder must get. In "bad entries" the saved counter says 2, but entry
        // 4 was kept, so the next is 5; without a readable counter it is 1.
        int nextId;
        const char* error;
    };
    // The six in "bad entries" are the channel with importance 1, the fire time that is text, the
    // one that is too large, the second copy of id 4, the bare 7 and the delivered entry with a
    // negative number. A list of the wrong type counts as one, and the counter beside it is still
    // used.
    const Case cases[] = {
        {"not JSON", "{\"nextId\":", {}, 1, "is not a JSON object"},
        {"not an object", "[1,2]", {}, 1, "is not a JSON object"},
        {"bad entries",
         R"({"nextId":2,"channels":[{"id":"notif1","title":"t","description":"d","importance":4},)"
         R"({"id":"x","title":"t","description":"d","importance":1}],"scheduled":[)" +
             good +
             R"(,{"id":5,"channel":"notif1","title":"Q","text":"R","icon":"i","fireTime":"soon"},)"
             R"({"id":6,"channel":"notif1","title":"Q","text":"R","icon":"i","fireTime":99999999999999999},)" +
             good + R"(,7],"delivered":[{"id":8,"bus":"b","daemon":":1.1","daemonId":-1}]})",
         {4},
         5,
         "Ignored 6 unreadable entries"},
        {"a list that is no list",
         R"({"nextId":9,"scheduled":{"id":1}})",
         {},
         9,
         "Ignored 1 unreadable entries"},
    };
    for (const Case& c : cases) {
        // One recorder spans both opens of a case, so the count of 1 after the second open shows
        // that the rewritten text added no complaint.
        LogRecorder log;
        OpenWithSaved(c.saved);
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos)
            << c.name << ": " << log.Errors()[0];
        for (int id = 1; id < 10; ++id) {
            bool expected =
                std::find(c.scheduled.begin(), c.scheduled.end(), id) != c.scheduled.end();
            EXPECT_EQ(StatusOf(id), expected ? Status::Scheduled : Status::Unavailable)
                << c.name << " id " << id;
        }
        // Most of the saved texts hold no readable channel, and without one the send below would
        // return 0.
        service->RegisterNotificationChannel(Reminders);
        EXPECT_EQ(service->SendNotification(Reminder(1h), "notif1"), c.nextId) << c.name;
        // What is written back reads without complaint.
        Open();
        EXPECT_EQ(log.Errors().size(), 1u) << c.name;
        EXPECT_EQ(StatusOf(c.nextId), Status::Scheduled) << c.name;
        // The service ends before its key is deleted, so the next case starts with neither an old
        // service nor an old schedule.
        service.reset();
        store->DeleteKey(DesktopNotificationService::StoreKey);
    }
}

}  // namespace
}  // namespace quorvel
