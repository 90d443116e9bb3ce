// `quorvel --deliver-reminders`, the built game run as a timer would run it, on a data folder
// this test schedules into, and on a private session bus with a notification daemon of the
// test's own: what one process schedules the next one shows, and a third one closes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PrivateSessionBus.h"
#include "TestSupport.h"
#include "backends/desktop/DataFolderLock.h"
#include "backends/desktop/DbusNotificationDisplay.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "engine/Resources.h"
#include "services/NotificationManager.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeNotificationDaemon;
using testing::PrivateSessionBus;
using testing::TempFolder;

// What one run of the game left behind. The exit code stays -1 when the game could not be started
// or was ended by a signal.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Processes share state only through the `saves` folder: each helper opens its own store there and
// closes it before returning, so the next process reads what was written, not what this one
// remembers.
class ReminderCommandTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a bus.
    void SetUp() override { ASSERT_FALSE(bus.address.empty()) << bus.error; }

    // Runs the game with --deliver-reminders on the data folder, its session bus at `address`.
    Outcome Deliver(const std::string& address) {
        // The child gets this process's environment with the bus address replaced. The old entry
        // is left out rather than followed by a second one, since which duplicate wins is up to
        // the reader. The "=" in the prefix spares variables whose names merely start the same
        // way.
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            std::string entry = *variable;
            if (entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) environment.push_back(entry);
        }
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        // These pointers lead into the strings of `environment`, which must not change or go away
        // before the spawn. The null pointer ends the list.
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        std::string program = QUORVEL_GAME;
        std::string flag = "--deliver-reminders", dataFlag = "--data-dir";
        std::string data = saves.Path().string();
        char* argv[] = {program.data(), flag.data(), dataFlag.data(), data.data(), nullptr};
        fs::path out = output.Path() / "out", err = output.Path() / "err";
        // Descriptors 1 and 2 go to files, not pipes, so the child cannot block on a full pipe
        // while this process sits in waitpid. O_TRUNC keeps a second run in the same test from
        // showing leftovers of the first.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = -1;
        Outcome outcome;
        // posix_spawn returns the error number itself, so anything but 0 means there is no child
        // to wait for.
        int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return outcome;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(out);
        outcome.err = ReadFile(err);
        return outcome;
    }

    // This process as a game that started a while ago: the reminder it scheduled is due now.
    void ScheduleADueReminder() {
        // Declared before the service, which refers to it, and so destroyed after it.
        SqlitePrefStore store(saves.Path());
        // The service's clock runs 121 hours behind. A reminder set five days (120 hours) ahead on
        // that clock fell due one hour ago on the real one, which the spawned game uses.
        DesktopNotificationService service(
            store, std::filesystem::path(Resources::AssetsDirectory()) / "icons",
            std::make_unique<DbusNotificationDisplay>(std::string()),
            [] { return NotificationClock::now() - 121h; });
        service.RegisterNotificationChannel(
            {NotificationManager::ChannelId, NotificationManager::ChannelTitle,
             NotificationManager::ChannelDescription, NotificationManager::ChannelImportance});
        reminder = service.SendNotification(
            {NotificationManager::Title, NotificationManager::Text, NotificationManager::SmallIcon,
             service.Now() + NotificationManager::Delay},
            NotificationManager::ChannelId);
    }

    // Asks through a fresh store and service, so the answer comes from what was saved under the id
    // in `reminder`.
    NotificationStatus StatusSeenByANewProcess() {
        SqlitePrefStore store(saves.Path());
        DesktopNotificationService service(
            store, "", std::make_unique<DbusNotificationDisplay>(std::string()));
        return service.CheckScheduledNotificationStatus(reminder);
    }

    PrivateSessionBus bus;
    TempFolder saves;
    TempFolder output;
    // Set by ScheduleADueReminder; StatusSeenByANewProcess asks about this id.
    int reminder = 0;
};

TEST_F(ReminderCommandTest, ShowsWhatIsDueOnceAndALaterRunClosesIt) {
    FakeNotificationDaemon daemon(bus.address);
    ScheduleADueReminder();

    Outcome shown = Deliver(bus.address);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "Showed 1 reminder.\n");
    EXPECT_EQ(shown.err, "");
    auto notifies = daemon.Notifies();
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(notifies.size(), 1u);
    EXPECT_EQ(notifies[0].appName, "Quorvel");
    EXPECT_EQ(notifies[0].summary, "Quorvel");
    EXPECT_EQ(notifies[0].body, "Ready to play?");
    EXPECT_EQ(notifies[0].urgency, 1);
    fs::path icon = notifies[0].icon;
    // The daemon is a separate party to whom a path relative to the game's working folder would
    // mean nothing, so the icon must arrive as a full path to an existing file.
    EXPECT_TRUE(icon.is_absolute()) << icon;
    EXPECT_EQ(icon.filename(), "icon_1.svg");
    EXPECT_TRUE(fs::is_regular_file(icon)) << icon;
    EXPECT_EQ(StatusSeenByANewProcess(), NotificationStatus::Delivered);

    // Same folder, same bus: only the saved delivery keeps the reminder from being shown again.
    Outcome again = Deliver(bus.address);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "No reminder is due. None is scheduled.\n");
    EXPECT_EQ(daemon.Notifies().size(), 1u) << "shown once";

    // The game starts: the shown reminder is closed by the id that daemon gave it.
    {
        // This service has shown nothing itself, so the id it closes, 101, can only have come from
        // the store.
        SqlitePrefStore store(saves.Path());
        DesktopNotificationService service(store, "",
                                           std::make_unique<DbusNotificationDisplay>(bus.address));
        service.CancelAllDisplayedNotifications();
    }
    EXPECT_EQ(daemon.Closes(), std::vector<uint32_t>{101});
    EXPECT_EQ(StatusSeenByANewProcess(), NotificationStatus::Unavailable);
}

TEST_F(ReminderCommandTest, WithoutASessionBusTheReminderStaysForTheNextRun) {
    ScheduleADueReminder();
    // A path inside the bus's own folder where no socket exists, so connecting fails whatever
    // session the machine has.
    Outcome failed = Deliver("unix:path=" + (bus.folder / "no-bus-here").string());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "Could not show 1 reminder; kept for the next run.\n");
    // One newline means the failure is reported in a single line, not repeated.
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    EXPECT_NE(failed.err.find("no session bus at"), std::string::npos) << failed.err;
    EXPECT_EQ(StatusSeenByANewProcess(), NotificationStatus::Scheduled);

    // With a daemon on the working bus, the same reminder, still scheduled, goes out without being
    // scheduled again.
    FakeNotificationDaemon daemon(bus.address);
    Outcome shown = Deliver(bus.address);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(daemon.Notifies().size(), 1u);
    EXPECT_EQ(StatusSeenByANewProcess(), NotificationStatus::Delivered);
}

TEST_F(ReminderCommandTest, WhileTheGameRunsNothingIsShownAndTheScheduleIsLeftToIt) {
    FakeNotificationDaemon daemon(bus.address);
    ScheduleADueReminder();
    // Declared outside the block so that the lock is released before the results are checked.
    Outcome whilePlaying;
    {
        // This process plays the running game by holding the folder's lock while the command runs.
        // If the lock were not held, the command would simply deliver, hence the fatal check.
        DataFolderLock game(saves.Path());
        ASSERT_TRUE(game.IsHeld());
        whilePlaying = Deliver(bus.address);
    }
    // Giving way to a running game counts as success, not as an error.
    EXPECT_EQ(whilePlaying.exitCode, 0) << whilePlaying.err;
    EXPECT_EQ(whilePlaying.out.rfind("Quorvel is running on ", 0), 0u) << whilePlaying.out;
    EXPECT_TRUE(daemon.Notifies().empty());
    EXPECT_EQ(StatusSeenByANewProcess(), NotificationStatus::Scheduled);
}

TEST_F(ReminderCommandTest, NothingDueSaysWhenTheNextOneIs) {
    {
        // The block ends the service and closes the store before the command opens the same
        // folder.
        SqlitePrefStore store(saves.Path());
        DesktopNotificationService service(
            store, "", std::make_unique<DbusNotificationDisplay>(std::string()));
        service.RegisterNotificationChannel({"notif1", "t", "d", NotificationImportance::High});
        service.SendNotification({"Quorvel", "Ready to play?", "icon_1", service.Now() + 120h},
                                 "notif1");
    }
    FakeNotificationDaemon daemon(bus.address);
    Outcome early = Deliver(bus.address);
    EXPECT_EQ(early.exitCode, 0) << early.err;
    // Only the start of the line is compared, since the time after it changes with each run.
    EXPECT_EQ(early.out.rfind("No reminder is due. The next one is due at ", 0), 0u) << early.out;
    EXPECT_TRUE(daemon.Notifies().empty());
}

}  // namespace
}  // namespace quorvel
