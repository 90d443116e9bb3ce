/*
 * Runs UseOnlyAnExistingSessionBus under four environments and reads back the address it leaves. A
 * given address stays, a socket named "bus" in the runtime folder becomes a unix:path address, and
 * otherwise the result is "disabled:". Each case restores its variables when its scope ends, so
 * none sees another's settings.
 */
#include "backends/desktop/SessionBus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "TestSupport.h"

namespace quorvel {
namespace {

// Sets or unsets a variable for the test, and puts it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // An absent variable leaves old_ empty, which the destructor tells apart from one set to
        // "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// A listening socket at the path, as a bus daemon's.
struct Listener {
    explicit Listener(const std::string& path) {
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed struct and the byte held back keep the path terminated; a longer path would
        // be cut short.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Listener() { close(fd); }
    int fd = -1;
    bool bound = false;
};

std::string Address() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address ? address : "(unset)";
}

TEST(SessionBus, OnlyABusThatExistsIsEverNamedAndNoneIsLeftToBeLaunched) {
    testing::TempFolder runtime;
    {
        SCOPED_TRACE("an address given by the session stays");
        // Nothing makes a socket at this path: a given address is kept as it is.
        ScopedVariable given("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/elsewhere");
        UseOnlyAnExistingSessionBus();
        EXPECT_EQ(Address(), "unix:path=/run/elsewhere");
    }
    for (const char* folder : {"", "set"}) {
        SCOPED_TRACE(*folder ? "a runtime folder without a bus" : "no runtime folder");
        ScopedVariable unset("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // The first character picks the case: "" unsets the variable, "set" points it at the still
        // empty folder.
        ScopedVariable dir("XDG_RUNTIME_DIR",
                           *folder ? std::optional(runtime.Path().string()) : std::nullopt);
        UseOnlyAnExistingSessionBus();
        EXPECT_EQ(Address(), "disabled:");
    }
    {
        SCOPED_TRACE("the user's bus");
        // Binding creates the socket file, and closing the descriptor does not remove it, so this
        // case has to follow the one without a bus.
        Listener bus((runtime.Path() / "bus").string());
        ASSERT_TRUE(bus.bound);
        ScopedVariable unset("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        ScopedVariable dir("XDG_RUNTIME_DIR", runtime.Path().string());
        UseOnlyAnExistingSessionBus();
        EXPECT_EQ(Address(), "unix:path=" + runtime.Path().string() + "/bus");
    }
}

}  // namespace
}  // namespace quorvel
