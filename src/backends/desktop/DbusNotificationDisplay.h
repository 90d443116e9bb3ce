#pragma once
// Shows the game's notifications through the desktop's notification daemon on the session bus
// (org.freedesktop.Notifications: Notify and CloseNotification). Every bus call runs on a
// thread of this display's own, so a slow, hung or missing daemon never holds up a frame;
// the thread and the connection are made only once there is something to show or close.
//
// A daemon that lets one call time out is taken as hung for the rest of the run: later
// requests fail at once, so ending the game waits for at most one time-out.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "backends/desktop/NotificationDisplay.h"

namespace quorvel {

class DbusNotificationDisplay : public NotificationDisplay {
public:
    static constexpr const char* AppName = "Quorvel";
    static constexpr std::chrono::milliseconds DefaultCallTimeout{3000};

    // `busAddress`: a D-Bus address to use instead of the user's session bus (which is
    // DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus).
    explicit DbusNotificationDisplay(std::optional<std::string> busAddress = std::nullopt,
                                     std::chrono::milliseconds callTimeout = DefaultCallTimeout);
    // Finishes what was asked for first.
    ~DbusNotificationDisplay() override;
    DbusNotificationDisplay(const DbusNotificationDisplay&) = delete;
    DbusNotificationDisplay& operator=(const DbusNotificationDisplay&) = delete;

    void Show(DisplayRequest request) override;
    void Close(std::vector<ShownNotification> shown) override;
    std::vector<DisplayResult> TakeResults() override;
    void Finish() override;

private:
    struct CloseRequest {
        std::vector<ShownNotification> shown;
    };
    using Job = std::variant<DisplayRequest, CloseRequest>;

    void Post(Job job);
    void Loop();

    const std::string busAddress;  // empty: there is no bus to use
    const std::chrono::milliseconds callTimeout;
    bool anythingShown = false;  // main thread: whether a Close can have anything to do

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Job> jobs;  // the front one is being worked on
    std::vector<DisplayResult> results;
    bool stopping = false;
    std::thread thread;
};

}  // namespace quorvel
