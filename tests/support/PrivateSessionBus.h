#pragma once
// A D-Bus session bus of the test's own (dbus-daemon in a temporary folder, ended with the
// object) and a small notification daemon on it that writes down the Notify and
// CloseNotification calls it gets. Nothing reaches the desktop of whoever runs the tests.
// Header only, so the benchmarks can use it too.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvel::testing {

class PrivateSessionBus {
public:
    // In a temporary folder of its own, or in `at`, which it leaves (a later bus there gets the
    // same address, as a session bus restarted).
    explicit PrivateSessionBus(const std::filesystem::path& at = {}) : ownsFolder(at.empty()) {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bus-XXXXXX");
        folder = ownsFolder ? std::filesystem::path(mkdtemp(pattern.data())) : at;
        socket = folder / "bus";
        std::filesystem::path config = folder / "bus.conf";
        // The stream is a temporary that closes at the end of this statement, so the config is
        // complete on disk before the daemon is started.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                                 "Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << socket.string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>";
        std::string configArgument = "--config-file=" + config.string();
        std::string program = "dbus-daemon";
        // With --nofork the daemon stays in the spawned process, so `pid` is the one to watch,
        // signal and wait for.
        char* argv[] = {program.data(), configArgument.data(), const_cast<char*>("--nofork"),
                        nullptr};
        // Its complaints (it cannot raise the open-file limit, say) go to a file of its own.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string log = (folder / "dbus-daemon.log").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            // After a failed spawn `pid` holds nothing usable; -1 tells the destructor that there
            // is no child to end.
            pid = -1;
            error = "cannot start dbus-daemon";
            return;
        }
        // Polls for up to 500 x 10 ms, about 5 seconds, and leaves early when the socket appears
        // or the child exits.
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) {
            int status = 0;
            // WNOHANG makes this return 0 while the child runs. Once it returns the pid the child
            // is reaped, and the number must not be signalled or waited for again.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                error = "dbus-daemon ended at once (is the dbus-daemon package installed?)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The child may still be running here, so `pid` is kept and the destructor ends it.
        if (!std::filesystem::exists(socket)) {
            error = "dbus-daemon made no socket";
            return;
        }
        // Set last, so each early return above leaves it empty.
        address = "unix:path=" + socket.string();
    }

    ~PrivateSessionBus() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waits for the daemon to be gone before its files are removed, and leaves no zombie
            // behind.
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        // Done for a borrowed folder too: a leftover socket would make the next bus there look
        // ready before its daemon listens. The error_code overload keeps the destructor from
        // throwing.
        std::filesystem::remove(socket, ec);
        if (ownsFolder) std::filesystem::remove_all(folder, ec);
    }
    // A copy would signal and wait for the same child a second time.
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus could not be started; `error` says why.
    std::string address;
    std::string error;
    std::filesystem::path folder;

private:
    bool ownsFolder;
    std::filesystem::path socket;
    pid_t pid = -1;
};

// Opens a client connection to `address` (nullptr when it cannot).
inline sd_bus* OpenBus(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return nullptr;
    // Address and client mode must be set before the start. The caller owns the returned reference
    // and has to release it.
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return nullptr;
    }
    return bus;
}

// The connection is created, used and closed on the thread that runs Run, because an sd-bus
// connection must not be shared between threads. Tests see only copies of the records.
class FakeNotificationDaemon {
public:
    struct NotifyCall {
        std::string appName;
        uint32_t replacesId;
        std::string icon;
        std::string summary;
        std::string body;
        int urgency;  // -1 when the hint is missing
        int32_t timeout;
    };

    // `answers`: false makes a daemon that takes every call and never replies.
    explicit FakeNotificationDaemon(const std::string& address, bool answers = true)
        : answers(answers) {
        std::promise<std::string> started;
        auto name = started.get_future();
        // The constructor then blocks until Run reports a name or a failure, so a test can send
        // calls as soon as it returns.
        thread = std::thread([this, address, &started] { Run(address, started); });
        uniqueName = name.get();
    }
    ~FakeNotificationDaemon() {
        // Run checks the flag between waits of at most 20 ms, so the join is short. It is needed
        // even when Run gave up early.
        stopping = true;
        thread.join();
    }
    FakeNotificationDaemon(const FakeNotificationDaemon&) = delete;
    FakeNotificationDaemon& operator=(const FakeNotificationDaemon&) = delete;

    // The daemon's unique name on the bus; empty when it could not take the well-known name.
    std::string uniqueName;

    std::vector<NotifyCall> Notifies() {
        std::lock_guard lock(mutex);
        return notifies;
    }
    std::vector<uint32_t> Closes() {
        std::lock_guard lock(mutex);
        return closes;
    }
    // Waits (up to a generous bound) until this many CloseNotification calls have come in.
    bool WaitForCloses(size_t count) {
        std::unique_lock lock(mutex);
        // Counts all closes since construction, so calls that came in before the wait count too.
        // Returns false when the time runs out.
        return changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return closes.size() >= count; });
    }

private:
    // Reads the arguments strictly in signature order, since the message has a single read
    // position. A negative return makes sd-bus answer with an error, and nothing is recorded.
    static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        auto& daemon = *static_cast<FakeNotificationDaemon*>(self);
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        NotifyCall call{};
        call.urgency = -1;
        int r = sd_bus_message_read(m, "susss", &app, &call.replacesId, &icon, &summary, &body);
        if (r < 0) return r;
        // The pointers refer to memory of the message, so the texts are copied.
        call.appName = app;
        call.icon = icon;
        call.summary = summary;
        call.body = body;
        if ((r = sd_bus_message_skip(m, "as")) < 0) return r;
        if ((r = sd_bus_message_enter_container(m, 'a', "{sv}")) < 0) return r;
        // Yields 0 at the end of the array and a negative value on a failure; the check after the
        // loop tells them apart.
        while ((r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
            const char* key = nullptr;
            if ((r = sd_bus_message_read(m, "s", &key)) < 0) return r;
            if (std::string(key) == "urgency") {
                uint8_t urgency = 0;
                // An urgency that is not a byte fails here and rejects the whole call.
                if ((r = sd_bus_message_read(m, "v", "y", &urgency)) < 0) return r;
                call.urgency = urgency;
            } else if ((r = sd_bus_message_skip(m, "v")) < 0) {
                return r;
            }
            if ((r = sd_bus_message_exit_container(m)) < 0) return r;
        }
        if (r < 0 || (r = sd_bus_message_exit_container(m)) < 0) return r;
        if ((r = sd_bus_message_read(m, "i", &call.timeout)) < 0) return r;
        uint32_t id = 0;
        {
            std::lock_guard lock(daemon.mutex);
            daemon.notifies.push_back(call);
            // The first call gets 101, the second 102. A call that replaces a notification gets a
            // new id as well.
            id = 100 + static_cast<uint32_t>(daemon.notifies.size());
        }
        daemon.changed.notify_all();
        // The call is already recorded, so a silent daemon still shows what it received. Returning
        // 1 marks it handled without a reply.
        if (!daemon.answers) return 1;
        return sd_bus_reply_method_return(m, "u", id);
    }

    static int OnClose(sd_bus_message* m, void* self, sd_bus_error*) {
        auto& daemon = *static_cast<FakeNotificationDaemon*>(self);
        uint32_t id = 0;
        int r = sd_bus_message_read(m, "u", &id);
        if (r < 0) return r;
        {
            std::lock_guard lock(daemon.mutex);
            // Any id is noted, including repeated ones and ids that OnNotify never gave out.
            daemon.closes.push_back(id);
        }
        daemon.changed.notify_all();
        if (!daemon.answers) return 1;
        return sd_bus_reply_method_return(m, "");
    }

    void Run(const std::string& address, std::promise<std::string>& started) {
        // Static because sd-bus keeps using the table while the slot exists.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, 0),
            SD_BUS_METHOD("CloseNotification", "u", "", OnClose, 0),
            SD_BUS_VTABLE_END,
        };
        // The object is registered before the name is requested, so whoever finds the name also
        // finds its methods. With flags 0 the request fails if another connection owns the name.
        sd_bus* bus = OpenBus(address);
        sd_bus_slot* slot = nullptr;
        const char* name = nullptr;
        if (!bus ||
            sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", vtable, this) < 0 ||
            sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0 ||
            sd_bus_get_unique_name(bus, &name) < 0) {
            started.set_value("");
            sd_bus_slot_unref(slot);
            if (bus) sd_bus_flush_close_unref(bus);
            return;
        }
        started.set_value(name);
        while (!stopping) {
            // Handles one step at a time: positive means there may be more to do, 0 means idle,
            // negative means the connection failed.
            int r = sd_bus_process(bus, nullptr);
            if (r > 0) continue;
            if (r < 0) break;
            // The limit is in microseconds: 20 ms, after which `stopping` is checked again.
            sd_bus_wait(bus, 20000);
        }
        sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(bus);
    }

    const bool answers;
    std::atomic<bool> stopping = false;
    // Guards `notifies` and `closes`, which the daemon's thread fills and the test's thread reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<NotifyCall> notifies;
    std::vector<uint32_t> closes;
    std::thread thread;
};

}  // namespace quorvel::testing
