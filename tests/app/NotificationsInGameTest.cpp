// The play reminder in the real main scene, on the desktop's service and a real store, run
// after run as main() sets them up; the notification daemon is a test double that shows
// everything at once.

#include <nlohmann/json.hpp>

#include "FakeNotificationDisplay.h"
#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "engine/NotificationService.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::FakeNotificationDisplay;

class NotificationsInGame : public testing::MainSceneFixture {
protected:
    void TearDown() override {
        driver.reset();
        // The service writes to the store until its end.
        NotificationService::Install(nullptr);
        MainSceneFixture::TearDown();
    }

    // A new process: the store on the saves folder, the service, which sets aside what is due
    // before the main scene starts, then the scene and its first frames.
    void RunGame() {
        driver.reset();
        NotificationService::Install(nullptr);
        PrefStore::Install(std::make_unique<SqlitePrefStore>(saves.Path()));
        testing::ResetUserProgress();
        auto fake = std::make_unique<FakeNotificationDisplay>();
        fake->answerAtOnce = true;
        display = fake.get();
        auto service = std::make_unique<DesktopNotificationService>(
            PrefStore::Current(), std::filesystem::path(Resources::AssetsDirectory()) / "icons",
            std::move(fake), [this] { return now; });
        service->SetAsideDueNotifications();
        NotificationService::Install(std::move(service));
        Start();
    }

    struct Pending {
        int id;
        int64_t fireTime;
    };
    // What the store holds as scheduled, as the next run will read it.
    std::vector<Pending> Scheduled() {
        auto json = nlohmann::json::parse(
            PrefStore::Current().GetString(DesktopNotificationService::StoreKey, "{}"));
        std::vector<Pending> pending;
        for (const auto& entry : json.value("scheduled", nlohmann::json::array()))
            pending.push_back({entry["id"].get<int>(), entry["fireTime"].get<int64_t>()});
        return pending;
    }
    static int64_t Seconds(NotificationClock::time_point time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }
    // Exactly one reminder, due five days after `start`; returns its id.
    int ExpectOneReminderFiveDaysAfter(NotificationClock::time_point start) {
        std::vector<Pending> pending = Scheduled();
        EXPECT_EQ(pending.size(), 1u);
        if (pending.size() != 1) return 0;
        EXPECT_EQ(pending[0].fireTime, Seconds(start + 120h));
        return pending[0].id;
    }

    testing::TempFolder saves;
    NotificationClock::time_point now{std::chrono::seconds(1'750'000'000)};
    FakeNotificationDisplay* display = nullptr;
};

TEST_F(NotificationsInGame, EveryStartAndEveryRestartLeavesOneReminderFiveDaysAhead) {
    RunGame();
    int first = ExpectOneReminderFiveDaysAfter(now);

    now += 2h;
    TapOn(main_scene::Restart);
    driver->RunFrames(3);
    int afterRestart = ExpectOneReminderFiveDaysAfter(now);
    EXPECT_GT(afterRestart, first);

    now += 30h;
    RunGame();
    int afterSecondStart = ExpectOneReminderFiveDaysAfter(now);
    EXPECT_GT(afterSecondStart, afterRestart) << "ids go on counting across runs";
    EXPECT_TRUE(display->shown.empty()) << "nothing was due";
}

TEST_F(NotificationsInGame, AReminderDueWhileTheGameWasClosedIsNotShownAtTheStart) {
    RunGame();
    int reminder = ExpectOneReminderFiveDaysAfter(now);

    now += 121h;
    RunGame();
    // Nothing flashes on the desktop: nothing is shown, and the scene's two clearings find
    // nothing to close.
    EXPECT_TRUE(display->shown.empty());
    EXPECT_EQ(display->calls, (std::vector<std::string>{"close", "close"}));
    EXPECT_EQ(NotificationService::Instance().CheckScheduledNotificationStatus(reminder),
              NotificationStatus::Unavailable);
    int next = ExpectOneReminderFiveDaysAfter(now);
    EXPECT_GT(next, reminder);
}

TEST_F(NotificationsInGame, AReminderShownByTheReminderCommandIsClearedByTheNextStart) {
    RunGame();
    int reminder = ExpectOneReminderFiveDaysAfter(now);
    driver.reset();
    NotificationService::Install(nullptr);

    now += 121h;
    {
        auto fake = std::make_unique<FakeNotificationDisplay>();
        fake->answerAtOnce = true;
        DesktopNotificationService command(
            PrefStore::Current(), std::filesystem::path(Resources::AssetsDirectory()) / "icons",
            std::move(fake), [this] { return now; });
        EXPECT_EQ(command.DeliverDueNotifications(), 1);
        command.WaitForDisplay();
    }
    now += 1h;
    RunGame();
    // Closed by the id the daemon gave it, then once more by cancelling everything.
    EXPECT_EQ(display->calls, (std::vector<std::string>{"close 101", "close"}));
    EXPECT_EQ(NotificationService::Instance().CheckScheduledNotificationStatus(reminder),
              NotificationStatus::Unavailable);
    ExpectOneReminderFiveDaysAfter(now);
}

}  // namespace
}  // namespace quorvel
