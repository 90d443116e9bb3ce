#pragma once
// What puts the game's notifications on the desktop and takes them off again. Showing is
// asked for now and answered later (a desktop daemon may be slow, or absent): results come
// back through TakeResults, in the order the notifications were asked for, and the caller
// collects them on its own thread when it likes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// How the daemon that showed a notification knows it. A daemon's ids mean something only to
// that daemon on that bus: both are kept so that a later run never closes a notification of
// another program that a restarted daemon gave the same number.
struct ShownNotification {
    std::string busId;
    std::string daemon;  // the daemon's unique name on the bus
    uint32_t daemonId = 0;

    bool operator==(const ShownNotification&) const = default;
};

struct DisplayRequest {
    int id = 0;  // the service's id, handed back with the result
    std::string title;
    std::string text;
    std::string iconPath;  // absolute, or empty for none
    uint8_t urgency = 1;   // 0 low, 1 normal, 2 critical
};

struct DisplayResult {
    int id = 0;
    std::optional<ShownNotification> shown;  // empty: not shown, `error` says why
    std::string error;
};

class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;

    virtual void Show(DisplayRequest request) = 0;
    // Closes these and every notification this display has shown, including any still being
    // shown when this is asked.
    virtual void Close(std::vector<ShownNotification> shown) = 0;
    virtual std::vector<DisplayResult> TakeResults() = 0;
    // Returns once everything asked for so far has been done or has failed.
    virtual void Finish() = 0;
};

}  // namespace quorvel
