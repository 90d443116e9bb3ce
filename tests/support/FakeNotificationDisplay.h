#pragma once
// A notification display for tests of the desktop service: it writes down what it is asked
// ("show <id>", "close <daemon ids>"), and the test answers when it likes, or at once when
// `answerAtOnce` is set, as a daemon that shows everything.

#include <string>
#include <vector>

#include "backends/desktop/NotificationDisplay.h"

namespace quorvel::testing {

class FakeNotificationDisplay : public NotificationDisplay {
public:
    static constexpr const char* BusId = "0123456789abcdef0123456789abcdef";
    static constexpr const char* Daemon = ":1.7";

    bool answerAtOnce = false;
    std::vector<std::string> calls;
    std::vector<DisplayRequest> shown;
    std::vector<ShownNotification> closed;
    std::vector<DisplayResult> answers;  // handed out by the next TakeResults

    void Show(DisplayRequest request) override {
        calls.push_back("show " + std::to_string(request.id));
        shown.push_back(request);
        if (answerAtOnce) Answer(request.id);
    }
    void Close(std::vector<ShownNotification> notifications) override {
        std::string call = "close";
        for (const ShownNotification& n : notifications) {
            call += ' ';
            call += std::to_string(n.daemonId);
        }
        calls.push_back(call);
        closed.insert(closed.end(), notifications.begin(), notifications.end());
    }
    std::vector<DisplayResult> TakeResults() override { return std::exchange(answers, {}); }
    void Finish() override {}

    // The daemon showed the request with this id; it calls it 100 + the number of shows so far.
    ShownNotification Answer(int id) {
        ShownNotification notification{BusId, Daemon, static_cast<uint32_t>(100 + shown.size())};
        answers.push_back({id, notification, {}});
        return notification;
    }
    void Fail(int id, const std::string& error) { answers.push_back({id, std::nullopt, error}); }
};

}  // namespace quorvel::testing
