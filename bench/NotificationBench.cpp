// The play reminder's cost to the frame, on the desktop service with the store on disk and the
// real D-Bus display, against a private session bus with a small notification daemon on it.
// Every start hands the daemon work: the reminder that came due is shown, and the scene's
// first frame closes it and schedules anew. Only the main thread's part is timed; the
// display's thread is waited for between the timed parts.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Latencies.h"
#include "PrivateSessionBus.h"
#include "TestSupport.h"
#include "backends/desktop/DbusNotificationDisplay.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/NotificationService.h"
#include "engine/Resources.h"
#include "services/NotificationManager.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Per start: "deliver_" is main()'s delivery of the due reminder before the scene, "frame_"
// the whole first frame of a scene holding the manager.
void BM_ReminderAtStart(benchmark::State& state) {
    testing::PrivateSessionBus bus;
    testing::FakeNotificationDaemon daemon(bus.address);
    if (daemon.uniqueName.empty()) {
        state.SkipWithError(("no private session bus: " + bus.error).c_str());
        return;
    }
    Log::SetSink([](LogLevel, std::string_view) {});
    testing::TempFolder folder;
    {
        SqlitePrefStore store(folder.Path());
        // The game's first frames write progress before the manager runs; the store's first
        // write after opening (BM_OpenStore) is not the reminder's to pay.
        store.SetString("UserProgress", "{}");
        auto now = NotificationClock::now();
        auto service = std::make_unique<DesktopNotificationService>(
            store, std::filesystem::path(Resources::AssetsDirectory()) / "icons",
            std::make_unique<DbusNotificationDisplay>(bus.address), [&now] { return now; });
        DesktopNotificationService& desktop = *service;
        NotificationService::Install(std::move(service));
        HeadlessDriver driver;
        std::vector<double> delivers, frames;
        for (auto _ : state) {
            state.PauseTiming();
            now += 121h;  // the last start's reminder is due
            state.ResumeTiming();
            auto start = Clock::now();
            desktop.DeliverDueNotifications();
            delivers.push_back(MicrosSince(start));
            state.PauseTiming();
            desktop.WaitForDisplay();
            state.ResumeTiming();
            start = Clock::now();
            Instantiate({"Notifications", {}, [](ViewObject& root) {
                             root.AddComponent<NotificationManager>();
                         }});
            driver.Tick();
            frames.push_back(MicrosSince(start));
            state.PauseTiming();
            desktop.WaitForDisplay();
            state.ResumeTiming();
        }
        NotificationService::Install(nullptr);
        state.counters["first_frame_us"] = frames[0];
        ReportLatencies(state, delivers, "deliver_");
        ReportLatencies(state, frames, "frame_");
        state.counters["notifies"] = static_cast<double>(daemon.Notifies().size());
        state.counters["closes"] = static_cast<double>(daemon.Closes().size());
    }
    Log::SetSink({});
}
BENCHMARK(BM_ReminderAtStart)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// For comparison: the time a frame would lose if it waited for the daemon itself, a healthy one
// on an idle machine (one Notify and its answer over the bus, the first one making the
// connection).
void BM_NotifyRoundTrip(benchmark::State& state) {
    testing::PrivateSessionBus bus;
    testing::FakeNotificationDaemon daemon(bus.address);
    if (daemon.uniqueName.empty()) {
        state.SkipWithError(("no private session bus: " + bus.error).c_str());
        return;
    }
    DbusNotificationDisplay display(bus.address);
    std::vector<double> trips;
    int id = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        display.Show({++id, "Quorvel", "Ready to play?", "", 1});
        display.Finish();
        trips.push_back(MicrosSince(start));
        benchmark::DoNotOptimize(display.TakeResults());
    }
    ReportLatencies(state, trips);
}
BENCHMARK(BM_NotifyRoundTrip)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
