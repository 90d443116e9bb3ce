/*
 * Checks what the notification manager asks of the notification service when its scene starts, and
 * which reminders are left afterwards. A fake service logs the requests as strings, keeps lists of
 * scheduled and displayed notifications and has a clock the tests can move. A test starts the
 * scene once or more against the same fake, which stands for the device between runs, then
 * compares the order of requests and the due times.
 */
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include "FakeNotificationService.h"
#include "backends/headless/HeadlessDriver.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;
using Status = NotificationStatus;

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() { FreshService(); }

    // Installs a new fake and points service at it, since the pointer doesn't own what it refers
    // to. Identifiers begin at 1 again and the lists are empty, which the expected "send" numbers
    // rely on.
    void FreshService() {
        auto fake = std::make_unique<FakeNotificationService>();
        service = fake.get();
        // A fixed clock makes due times exact, so they can be compared for equality.
        service->now = NotificationClock::time_point(std::chrono::seconds(1'750'000'000));
        NotificationService::Install(std::move(fake));
    }

    // One start of the scene that holds the manager: it acts at its first frame.
    void StartScene() {
        // A second call adds another object beside the first. The earlier manager has had its
        // first frame, so only the new one acts.
        Instantiate({"Notifications", {}, [](ViewObject& root) {
                         root.AddComponent<NotificationManager>();
                     }});
        driver.Tick();
    }

    std::vector<NotificationClock::time_point> PendingFireTimes() const {
        std::vector<NotificationClock::time_point> times;
        for (const auto& entry : service->scheduled) times.push_back(entry.notification.fireTime);
        return times;
    }

    HeadlessDriver driver;
    FakeNotificationService* service = nullptr;
};

TEST_F(NotificationManagerTest, FirstFrameClearsRegistersAndSchedulesTheReminderFiveDaysAhead) {
    Instantiate(
        {"Notifications", {}, [](ViewObject& root) { root.AddComponent<NotificationManager>(); }});
    EXPECT_TRUE(service->calls.empty()) << "nothing before the first frame";
    driver.Tick();

    // The first reminder is sent only to have its status queried. As the answer is that it's
    // scheduled, everything pending is cancelled and a second one is sent, which alone remains.
    EXPECT_EQ(service->calls, (Strings{"cancel displayed", "register notif1", "send 1", "status 1",
                                       "cancel all", "send 2"}));
    ASSERT_EQ(service->channels.size(), 1u);
    const NotificationChannel& channel = service->channels[0];
    EXPECT_EQ(channel.id, "notif1");
    EXPECT_EQ(channel.title, "playreminder");
    EXPECT_EQ(channel.description, "Reminds the player to play the game");
    EXPECT_EQ(channel.importance, NotificationImportance::High);
    // Pins the numeric value as well as the name, so renumbering the enumeration is noticed.
    EXPECT_EQ(static_cast<int>(channel.importance), 4);

    ASSERT_EQ(service->scheduled.size(), 1u);
    const FakeNotificationService::Entry& reminder = service->scheduled[0];
    EXPECT_EQ(reminder.channelId, "notif1");
    EXPECT_EQ(reminder.notification.title, "Quorvel");
    EXPECT_EQ(reminder.notification.text, "Ready to play?");
    EXPECT_EQ(reminder.notification.smallIcon, "icon_1");
    EXPECT_EQ(reminder.notification.fireTime, service->now + 120h);

    driver.RunFrames(3);
    EXPECT_EQ(service->calls.size(), 6u) << "only at the first frame";
}

// What the service answers to the status query of step 3 decides what follows.
TEST_F(NotificationManagerTest, OnlyAScheduledAnswerReplacesTheEarlierReminders) {
    struct Case {
        Status answer;
        Strings calls;
        size_t pending;  // an earlier run's reminder plus what this start leaves
    };
    // The earlier reminder has taken identifier 1, so this start sends and queries 2. Only
    // Scheduled leads on to "cancel all", which removes both, and to reminder 3: one is left. The
    // other answers leave 1 and 2 side by side.
    const Case cases[] = {
        {Status::Unavailable, {"cancel displayed", "register notif1", "send 2", "status 2"}, 2},
        {Status::Unknown, {"cancel displayed", "register notif1", "send 2", "status 2"}, 2},
        {Status::Delivered, {"cancel displayed", "register notif1", "send 2", "status 2"}, 2},
        {Status::Scheduled,
         {"cancel displayed", "register notif1", "send 2", "status 2", "cancel all", "send 3"},
         1},
    };
    for (const Case& c : cases) {
        FreshService();
        Notification earlier{"Quorvel", "Ready to play?", "icon_1", service->now + 24h};
        service->SendNotification(earlier, "notif1");
        // Removes the earlier reminder's own "send 1" from the log, while the reminder stays
        // scheduled.
        service->calls.clear();
        // Set before the scene starts, because the manager queries the status during its first
        // frame.
        service->reportedStatus = c.answer;

        StartScene();
        const int answer = static_cast<int>(c.answer);
        EXPECT_EQ(service->calls, c.calls) << "answer " << answer;
        ASSERT_EQ(service->scheduled.size(), c.pending) << "answer " << answer;
        // The reminder of step 3, due five days after this start, stays in every case.
        EXPECT_EQ(service->scheduled.back().notification.fireTime, service->now + 120h)
            << "answer " << answer;
        if (c.pending == 2) {
            EXPECT_EQ(service->scheduled.front().notification.fireTime, earlier.fireTime)
                << "answer " << answer << ": the earlier reminder is not removed";
        }
    }
}

TEST_F(NotificationManagerTest, StartingTwiceLeavesOneReminderDueFiveDaysAfterTheSecondStart) {
    StartScene();
    service->now += 36h;
    StartScene();
    // Comparing whole lists checks the number too. The reminder due at hour 120 has to be gone,
    // leaving only the one at 36 + 120 = 156 hours after the first start.
    EXPECT_EQ(PendingFireTimes(), std::vector{service->now + 120h});
}

TEST_F(NotificationManagerTest, AReminderShownWhileTheGameWasClosedIsClearedAtStart) {
    StartScene();
    // One hour past the due time, so DeliverDue moves the reminder from the scheduled list to the
    // displayed one.
    service->now += 121h;
    service->DeliverDue();
    ASSERT_EQ(service->displayed.size(), 1u);
    StartScene();
    EXPECT_TRUE(service->displayed.empty());
    EXPECT_EQ(PendingFireTimes(), std::vector{service->now + 120h});
}

}  // namespace
}  // namespace quorvel
