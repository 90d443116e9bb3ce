/*
 * Delivers the reminders that are due, waits for the outcome and reports it in words and as an
 * exit code.
 */
#include "app/desktop/ReminderCommand.h"

#include <ctime>

namespace quorvel {

namespace {

std::string Reminders(int count) {
    return std::to_string(count) + (count == 1 ? " reminder" : " reminders");
}

std::string LocalTime(NotificationClock::time_point time) {
    std::time_t seconds = NotificationClock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format yields 16 characters, as in "2000-01-31 09:05", plus the terminator.
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

int DeliverReminders(DesktopNotificationService& service, std::ostream& out) {
    int due = service.DeliverDueNotifications();
    DesktopNotificationService::Outcome outcome = service.WaitForDisplay();
    if (outcome.shown > 0) out << "Showed " << Reminders(outcome.shown) << ".\n";
    if (outcome.failed > 0)
        out << "Could not show " << Reminders(outcome.failed) << "; kept for the next run.\n";
    // Goes by the count delivery returned, so the next reminder's time is printed only on a run
    // that had nothing due.
    if (due == 0) {
        out << "No reminder is due.";
        if (auto next = service.NextFireTime())
            out << " The next one is due at " << LocalTime(*next) << ".\n";
        else
            out << " None is scheduled.\n";
    }
    return outcome.failed > 0 ? 1 : 0;
}

}  // namespace quorvel
