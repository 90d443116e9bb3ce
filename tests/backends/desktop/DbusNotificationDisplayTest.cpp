// The display against a real bus: a private dbus-daemon with a small notification daemon of
// the test's own on it.

#include "backends/desktop/DbusNotificationDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PrivateSessionBus.h"
#include "TestSupport.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::FakeNotificationDaemon;
using testing::PrivateSessionBus;

// The id is the caller's own and comes back in the result; it is separate from the number the
// daemon gives the notification.
DisplayRequest Reminder(int id) {
    return {id, "Quorvel", "Ready to play?", "/games/quorvel/icons/icon_1.svg", 1};
}

class DbusNotificationDisplayTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a bus.
    void SetUp() override { ASSERT_FALSE(bus.address.empty()) << bus.error; }

    // The one result of showing `request`.
    DisplayResult ShowAndWait(DbusNotificationDisplay& display, DisplayRequest request) {
        display.Show(std::move(request));
        // Finish comes before TakeResults, so that the answer to this request is in before the
        // results are read.
        display.Finish();
        std::vector<DisplayResult> results = display.TakeResults();
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void;
        // hence also the default result below.
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? DisplayResult{} : results[0];
    }

    // As a fixture member it outlives the displays and daemons that the test bodies create on it.
    PrivateSessionBus bus;
};

TEST_F(DbusNotificationDisplayTest, NotifyCarriesTheReminderAndCloseUsesTheDaemonsId) {
    FakeNotificationDaemon daemon(bus.address);
    ASSERT_FALSE(daemon.uniqueName.empty());
    DbusNotificationDisplay display(bus.address);

    DisplayResult first = ShowAndWait(display, Reminder(7));
    EXPECT_EQ(first.id, 7);
    ASSERT_TRUE(first.shown.has_value()) << first.error;
    EXPECT_EQ(first.shown->daemon, daemon.uniqueName);
    // The fake daemon numbers its notifications from 101, so the second one below gets 102.
    EXPECT_EQ(first.shown->daemonId, 101u);
    // A D-Bus bus id is 128 bits written as hex digits: 32 characters.
    EXPECT_EQ(first.shown->busId.size(), 32u);

    DisplayRequest quiet = Reminder(8);
    quiet.urgency = 0;
    quiet.iconPath = "";
    DisplayResult second = ShowAndWait(display, quiet);
    ASSERT_TRUE(second.shown.has_value()) << second.error;
    EXPECT_EQ(second.shown->daemonId, 102u);

    auto notifies = daemon.Notifies();
    ASSERT_EQ(notifies.size(), 2u);
    EXPECT_EQ(notifies[0].appName, "Quorvel");
    // In the notification protocol 0 replaces nothing and asks for a new notification.
    EXPECT_EQ(notifies[0].replacesId, 0u);
    EXPECT_EQ(notifies[0].icon, "/games/quorvel/icons/icon_1.svg");
    EXPECT_EQ(notifies[0].summary, "Quorvel");
    EXPECT_EQ(notifies[0].body, "Ready to play?");
    EXPECT_EQ(notifies[0].urgency, 1);
    EXPECT_EQ(notifies[0].timeout, -1) << "the daemon decides how long it stays";
    EXPECT_EQ(notifies[1].icon, "");
    EXPECT_EQ(notifies[1].urgency, 0);

    // What this display showed is closed with what it is told about from an earlier run, each
    // once; one from another bus (a session since ended) is not sent anywhere.
    ShownNotification earlier{first.shown->busId, daemon.uniqueName, 55};
    // The daemon name is the same on purpose: unique names are only unique within one bus, so the
    // bus id has to decide.
    ShownNotification otherBus{std::string(32, '0'), daemon.uniqueName, 66};
    display.Close({earlier, otherBus, *first.shown});
    display.Finish();
    std::vector<uint32_t> closes = daemon.Closes();
    // The order of the closes is not part of what is checked, only that each number is there once.
    std::sort(closes.begin(), closes.end());
    EXPECT_EQ(closes, (std::vector<uint32_t>{55, 101, 102}));

    // Closed once: a second Close has only what it is given.
    display.Close({});
    display.Close({earlier});
    display.Finish();
    // Three closes from before plus one: 101 and 102 are not sent again, but 55 is, as it was
    // handed in again.
    EXPECT_EQ(daemon.Closes().size(), 4u);
    EXPECT_TRUE(display.TakeResults().empty()) << "closing reports nothing";
}

// The daemon's number is known only from its answer to Notify, so a close asked for earlier can be
// sent only after that answer.
TEST_F(DbusNotificationDisplayTest, CloseReachesANotificationStillBeingShown) {
    FakeNotificationDaemon daemon(bus.address);
    DbusNotificationDisplay display(bus.address);
    display.Show(Reminder(1));
    display.Close({});  // asked before the daemon has answered the Notify
    display.Finish();
    EXPECT_EQ(daemon.Closes(), std::vector<uint32_t>{101});
}

TEST_F(DbusNotificationDisplayTest, WithoutADaemonOrABusEachShowFailsWithAReason) {
    struct Case {
        const char* name;
        std::string address;
        const char* reason;
    };
    // The first case has a live bus on which nobody owns the notification name, so the bus itself
    // answers with the error; the second names a socket that does not exist.
    const Case cases[] = {
        {"a bus without a notification daemon", bus.address,
         "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"no bus at the address", "unix:path=" + (bus.folder / "nothing").string(),
         "no session bus at unix:path="},
        {"no bus address at all", "", "no session bus"},
    };
    for (const Case& c : cases) {
        DbusNotificationDisplay display(c.address);
        DisplayResult result = ShowAndWait(display, Reminder(3));
        EXPECT_EQ(result.id, 3) << c.name;
        EXPECT_FALSE(result.shown.has_value()) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
        // Closing what nobody could show asks nothing and ends.
        display.Close({});
        display.Finish();
    }
}

TEST_F(DbusNotificationDisplayTest, ABusThatRestartsIsConnectedToAgain) {
    testing::TempFolder folder;
    // Held by pointer so that it can be ended halfway. The folder is passed in so that the second
    // bus comes up at the same address, which is the only one the display knows.
    auto first = std::make_unique<PrivateSessionBus>(folder.Path());
    ASSERT_FALSE(first->address.empty()) << first->error;
    const std::string address = first->address;
    DbusNotificationDisplay display(address);
    std::string firstBusId;
    {
        FakeNotificationDaemon daemon(first->address);
        DisplayResult shown = ShowAndWait(display, Reminder(1));
        ASSERT_TRUE(shown.shown.has_value()) << shown.error;
        firstBusId = shown.shown->busId;
    }
    first.reset();
    // A failed show while the bus is gone must not keep the same display from connecting later.
    EXPECT_FALSE(ShowAndWait(display, Reminder(2)).shown.has_value());

    PrivateSessionBus second(folder.Path());
    ASSERT_EQ(second.address, address) << second.error;
    FakeNotificationDaemon daemon(second.address);
    DisplayResult again = ShowAndWait(display, Reminder(3));
    ASSERT_TRUE(again.shown.has_value()) << again.error;
    // The address is the same, so only the bus id tells the two buses apart.
    EXPECT_NE(again.shown->busId, firstBusId);
    display.Close({});
    display.Finish();
    // The second daemon counts from 101 again, so this is the new notification. A close carried
    // over from the first bus would make the list longer.
    EXPECT_EQ(daemon.Closes(), std::vector<uint32_t>{101})
        << "the notification of the ended bus is not asked for on the new one";
}

TEST_F(DbusNotificationDisplayTest, AHungDaemonCostsOneTimeOutForTheWholeRun) {
    // This daemon receives calls and never replies.
    FakeNotificationDaemon daemon(bus.address, /*answers=*/false);
    DbusNotificationDisplay display(bus.address, 300ms);
    display.Show(Reminder(1));
    display.Show(Reminder(2));
    display.Close({});
    display.Finish();
    std::vector<DisplayResult> results = display.TakeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].shown.has_value());
    EXPECT_NE(results[0].error.find("Timeout"), std::string::npos) << results[0].error;
    EXPECT_FALSE(results[1].shown.has_value());
    // The first request waits out the 300 ms; the second then fails without being sent, so two
    // requests cost one wait and the daemon sees one Notify.
    EXPECT_NE(results[1].error.find("stopped answering"), std::string::npos) << results[1].error;
    EXPECT_EQ(daemon.Notifies().size(), 1u) << "nothing more is sent to a hung daemon";
    // Neither request got a number from the daemon, so the Close above had nothing to name.
    EXPECT_TRUE(daemon.Closes().empty());
}

}  // namespace
}  // namespace quorvel
