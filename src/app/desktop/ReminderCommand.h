#pragma once
// quorvel --deliver-reminders: shows the play reminders that have come due, through the
// desktop's notification daemon, and says what it did. Meant for a timer of the player's, so
// that a reminder comes while the game is closed.

#include <ostream>

#include "backends/desktop/DesktopNotificationService.h"

namespace quorvel {

// Returns the exit code: 0 when everything due was shown (or nothing was due), 1 when a
// reminder could not be shown; that one stays scheduled for the next run.
int DeliverReminders(DesktopNotificationService& service, std::ostream& out);

}  // namespace quorvel
