#include "backends/desktop/SessionBus.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quorvel {

namespace {

// A value inside a D-Bus address: bytes outside the safe set are %-escaped.
std::string EscapeAddressValue(const std::string& value) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || std::strchr("-_/.\\*", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string SessionBusAddress() {
    if (std::string address = Variable("DBUS_SESSION_BUS_ADDRESS"); !address.empty())
        return address;
    if (std::string runtime = Variable("XDG_RUNTIME_DIR"); !runtime.empty())
        return "unix:path=" + EscapeAddressValue(runtime + "/bus");
    return {};
}

void UseOnlyAnExistingSessionBus() {
    if (!Variable("DBUS_SESSION_BUS_ADDRESS").empty()) return;
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    std::error_code ec;
    const bool exists =
        !runtime.empty() && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
    // No transport of that name exists: a connection to it fails at once, with nothing started.
    setenv("DBUS_SESSION_BUS_ADDRESS", exists ? SessionBusAddress().c_str() : "disabled:", 1);
}

}  // namespace quorvel
