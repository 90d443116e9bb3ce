/*
 * Carries notification requests from the caller to one worker thread, which talks to the daemon
 * through sd-bus. Show and Close post jobs; Loop takes them in order, hands them to its Connection
 * and stores the outcome of a Show for TakeResults. The mutex guards jobs, results and stopping,
 * and is released during bus calls so that posting does not wait for the daemon. The Connection
 * lives on the worker's stack and needs no lock.
 */
#include "backends/desktop/DbusNotificationDisplay.h"

#include "backends/desktop/SessionBus.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace quorvel {

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";

struct BusCloser {
    // Sends what is still queued before closing, so a last message is not dropped with the
    // connection.
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;

struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// An sd_bus_error that frees itself.
struct BusError {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~BusError() { sd_bus_error_free(&error); }
    // Prefers the error name the bus gave; otherwise `code` is a negative errno, turned positive
    // for strerror.
    std::string Text(int code) const {
        if (sd_bus_error_is_set(&error))
            return std::string(error.name) +
                   (error.message ? ": " + std::string(error.message) : "");
        return std::strerror(-code);
    }
};

// The worker thread's side: one connection, made when first needed.
class Connection {
public:
    // sd-bus counts in microseconds: the default 3000 ms becomes 3000000.
    Connection(std::string address, std::chrono::milliseconds timeout)
        : address(std::move(address)),
          timeoutUsec(static_cast<uint64_t>(
              std::chrono::duration_cast<std::chrono::microseconds>(timeout).count())) {}

    DisplayResult Show(const DisplayRequest& request) {
        // Starts out with nothing shown, so an early return needs to fill in just the error.
        DisplayResult result{request.id, std::nullopt, {}};
        if (!Connect(result.error)) return result;
        sd_bus_message* rawCall = nullptr;
        int r = sd_bus_message_new_method_call(bus.get(), &rawCall, Service, ObjectPath, Interface,
                                               "Notify");
        // Owned before r is looked at, so the returns below free it; a null pointer is left alone.
        Message call(rawCall);
        if (r >= 0) {
            // app name, replaces id, icon, summary, body, no actions, hints, daemon's time-out
            r = sd_bus_message_append(call.get(), "susssasa{sv}i", DbusNotificationDisplay::AppName,
                                      uint32_t{0}, request.iconPath.c_str(), request.title.c_str(),
                                      request.text.c_str(), 0u, 1u, "urgency", "y",
                                      static_cast<int>(request.urgency), int32_t{-1});
        }
        if (r < 0) {
            result.error = std::string("cannot build the request (") + std::strerror(-r) + ")";
            return result;
        }
        BusError error;
        sd_bus_message* rawReply = nullptr;
        r = sd_bus_call(bus.get(), call.get(), timeoutUsec, &error.error, &rawReply);
        Message reply(rawReply);
        if (r < 0) {
            NoteFailure(r);
            result.error = "the notification daemon did not show it (" + error.Text(r) + ")";
            return result;
        }
        uint32_t daemonId = 0;
        r = sd_bus_message_read(reply.get(), "u", &daemonId);
        if (r < 0) {
            result.error = "the notification daemon gave an odd answer (" +
                           std::string(std::strerror(-r)) + ")";
            return result;
        }
        const char* sender = sd_bus_message_get_sender(reply.get());
        // An id means something only to the daemon that gave it, so it is kept together with the
        // bus and the sender.
        ShownNotification shown{busId, sender ? sender : "", daemonId};
        // Lets Close reach a notification whose result the caller has not taken yet.
        shownHere.push_back(shown);
        result.shown = shown;
        return result;
    }

    // Nothing is reported: a notification the player has closed already cannot be closed.
    void Close(std::vector<ShownNotification> shown) {
        // What was shown in this run is usually among those it is told about as well.
        for (const ShownNotification& notification : shownHere)
            if (std::find(shown.begin(), shown.end(), notification) == shown.end())
                shown.push_back(notification);
        // Forgotten before connecting, so a Close that fails is not tried again by a later one.
        shownHere.clear();
        if (shown.empty()) return;
        std::string ignored;
        if (!Connect(ignored)) return;
        for (const ShownNotification& notification : shown) {
            // One shown on another bus went with that session; one without the name of the
            // daemon that showed it cannot be asked for safely.
            if (notification.busId != busId || notification.daemon.empty()) continue;
            BusError error;
            // Addressed to the sender that answered Notify, not to the service name: a daemon
            // started since could have given the same id to something else. The time-out is the
            // one set in Connect.
            int r = sd_bus_call_method(bus.get(), notification.daemon.c_str(), ObjectPath,
                                       Interface, "CloseNotification", &error.error, nullptr, "u",
                                       notification.daemonId);
            // A refused close moves on to the next, but a time-out ends the loop: five more at
            // 3000 ms each would hold the thread for 15 seconds.
            if (r < 0 && NoteFailure(r)) return;
        }
    }

private:
    bool Connect(std::string& error) {
        if (hung) {
            error = "the session bus stopped answering earlier in this run";
            return false;
        }
        if (bus) return true;
        if (address.empty()) {
            error = "no session bus (DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR are unset)";
            return false;
        }
        sd_bus* raw = nullptr;
        int r = sd_bus_new(&raw);
        // Owns the half-made connection, so a failed step closes it and `bus` stays null for the
        // next request to try again.
        Bus fresh(raw);
        if (r >= 0) r = sd_bus_set_address(raw, address.c_str());
        if (r >= 0) r = sd_bus_set_bus_client(raw, 1);
        // Also bounds the greeting that starting the connection sends.
        if (r >= 0) r = sd_bus_set_method_call_timeout(raw, timeoutUsec);
        if (r >= 0) r = sd_bus_start(raw);
        sd_id128_t id{};
        // Waits for the connection to be up, so a bus that does not answer is found here, before a
        // request is sent.
        if (r >= 0) r = sd_bus_get_bus_id(raw, &id);
        if (r < 0) {
            NoteFailure(r);
            error = "no session bus at " + address + " (" + std::strerror(-r) + ")";
            return false;
        }
        char text[SD_ID128_STRING_MAX];
        busId = sd_id128_to_string(id, text);
        bus = std::move(fresh);
        return true;
    }

    // True when the bus is to be given up on for the run. A connection that broke is made
    // again for the next request.
    bool NoteFailure(int code) {
        // `hung` is never cleared, and Connect tests it first, so one time-out spares later jobs
        // the wait.
        if (code == -ETIMEDOUT) hung = true;
        // An error reply leaves the connection open and in use; a closed or broken one is dropped.
        if (bus && sd_bus_is_open(bus.get()) <= 0) bus.reset();
        return hung;
    }

    const std::string address;
    const uint64_t timeoutUsec;
    Bus bus;
    std::string busId;
    bool hung = false;
    std::vector<ShownNotification> shownHere;
};

}  // namespace

// An empty address that is given is kept as it is and leaves the display without a bus; the
// session's own is looked up when none is given.
DbusNotificationDisplay::DbusNotificationDisplay(std::optional<std::string> busAddress,
                                                 std::chrono::milliseconds callTimeout)
    : busAddress(busAddress ? std::move(*busAddress) : SessionBusAddress()),
      callTimeout(callTimeout) {}

DbusNotificationDisplay::~DbusNotificationDisplay() {
    {
        // Set under the mutex, or Loop could check its condition just before the change and then
        // sleep through the wake-up.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

void DbusNotificationDisplay::Show(DisplayRequest request) {
    anythingShown = true;
    Post(std::move(request));
}

void DbusNotificationDisplay::Close(std::vector<ShownNotification> shown) {
    // An empty list is still posted once something was shown, because the worker may know of
    // notifications the caller does not.
    if (shown.empty() && !anythingShown) return;
    Post(CloseRequest{std::move(shown)});
}

std::vector<DisplayResult> DbusNotificationDisplay::TakeResults() {
    std::lock_guard lock(mutex);
    return std::exchange(results, {});
}

void DbusNotificationDisplay::Finish() {
    std::unique_lock lock(mutex);
    // A job leaves the queue after it was carried out, so an empty queue means none is under way.
    done.wait(lock, [this] { return jobs.empty(); });
}

void DbusNotificationDisplay::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // The thread starts with the first job and waits for this mutex before it looks at the
        // queue.
        if (!thread.joinable()) thread = std::thread([this] { Loop(); });
    }
    wake.notify_one();
}

void DbusNotificationDisplay::Loop() {
    Connection connection(busAddress, callTimeout);
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Reached with no jobs only when stopping, so with two jobs left at destruction both are
        // run before the thread ends.
        if (jobs.empty()) return;
        // The moved-from job stays at the front while it runs, which keeps Finish waiting; Post
        // adds at the back, so pop_front below removes this same one.
        Job job = std::move(jobs.front());
        lock.unlock();
        std::optional<DisplayResult> result;
        if (auto* show = std::get_if<DisplayRequest>(&job))
            result = connection.Show(*show);
        else
            connection.Close(std::move(std::get<CloseRequest>(job).shown));
        lock.lock();
        jobs.pop_front();
        // Stored under the same lock as the pop, so a TakeResults after Finish finds it.
        if (result) results.push_back(std::move(*result));
        done.notify_all();
    }
}

}  // namespace quorvel
