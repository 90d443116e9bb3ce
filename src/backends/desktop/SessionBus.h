#pragma once
// The user's session bus: where it is, and that nothing in the game starts one. A client
// library that finds no bus address (libdbus, which SDL loads for its desktop services) starts a
// bus daemon of its own through "autolaunch" where an X display allows it, and that daemon
// outlives the game, one per display. The game only ever talks to a bus that exists.

#include <string>

namespace quorvel {

// DBUS_SESSION_BUS_ADDRESS, else the bus at $XDG_RUNTIME_DIR/bus (as the reference library finds
// it); empty when neither is set.
std::string SessionBusAddress();

// When DBUS_SESSION_BUS_ADDRESS is unset, sets it for the process and what it starts: to the
// user's bus where its socket exists, else to an address that no library connects to and none
// launches a daemon for. Call before SDL starts.
void UseOnlyAnExistingSessionBus();

}  // namespace quorvel
