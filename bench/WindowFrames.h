#pragma once
// Whole frames of a headless driver's engine, each ticked, drawn and presented by the desktop
// loop in its window (SDL's X11 driver where DISPLAY is set, its dummy driver otherwise) through
// the software renderer, and paced at 60 a second as a display paces them: whatever drives the
// driver (a mode's player, a benchmark's own input) then plays the game as it is shown. Each
// frame that presents a new picture is timed on the main thread's CPU clock, from the tick to
// the end of the present, with the renderer's pixel work.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchTemplates.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SdlApp.h"

namespace quorvel {

class WindowFrames {
public:
    struct Frame {
        double milliseconds = 0.0;
        SdlRenderer::Work work;
    };

    // Opens the window at the driver's screen size and loads the engine's scene in it.
    explicit WindowFrames(HeadlessDriver& driver) : driver_(driver) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 1);
        Point2 size = driver.GetEngine().ScreenSize();
        options_.width = static_cast<int>(size.x);
        options_.height = static_cast<int>(size.y);
        options_.assetsFolder = UseGameAssets();
        options_.renderer = RendererChoice::Software;
        app_.emplace(driver.GetEngine(), options_);
        ok_ = app_->Open() == 0;
        if (ok_) driver.SetFrameRunner([this](double seconds) { Run(seconds); });
    }
    ~WindowFrames() { driver_.SetFrameRunner({}); }
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    bool Ok() const { return ok_; }
    // Whether the window is a real one, under X.
    static bool InAWindow() { return std::string_view(SDL_GetCurrentVideoDriver()) == "x11"; }

    // Forgets the frames so far: what follows is measured.
    void StartCounting() { frames_.clear(); }
    const std::vector<Frame>& Frames() const { return frames_; }
    double TotalSeconds() const {
        double total = 0.0;
        for (const Frame& frame : frames_) total += frame.milliseconds / 1000.0;
        return total;
    }

    // The counters of the frames: median, 95th and 99th percentile and slowest in ms, how
    // many took longer than a 60 Hz display's frame, and the median frame's pixel work.
    void Report(benchmark::State& state) const {
        if (frames_.empty()) return;
        std::vector<double> ms;
        std::vector<long long> written, blended, calls;
        for (const Frame& frame : frames_) {
            ms.push_back(frame.milliseconds);
            written.push_back(frame.work.opaquePixels + frame.work.blendedPixels);
            blended.push_back(frame.work.blendedPixels);
            calls.push_back(frame.work.drawCalls);
        }
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p95_ms"] = Percentile(ms, 0.95);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["over_16.7ms"] = static_cast<double>(
            std::count_if(ms.begin(), ms.end(), [](double m) { return m > 1000.0 / 60.0; }));
        state.counters["written_Mpx"] = static_cast<double>(Percentile(written, 0.5)) / 1e6;
        state.counters["blended_Mpx"] = static_cast<double>(Percentile(blended, 0.5)) / 1e6;
        state.counters["calls"] = static_cast<double>(Percentile(calls, 0.5));
        state.SetLabel(InAWindow() ? "x11 window" : "dummy driver");
    }

    // The nearest-rank percentile.
    template <typename T>
    static T Percentile(std::vector<T> values, double q) {
        std::sort(values.begin(), values.end());
        size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
        return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
    }

private:
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    void Run(double seconds) {
        const double before = ThreadSeconds();
        const bool presented = app_->RunFrame(seconds);
        const double spent = ThreadSeconds() - before;
        if (presented) frames_.push_back({spent * 1000.0, app_->Drawer()->LastWork()});
        // The next frame is due a 60th of a second after this one was; one that ran late
        // starts the count again instead of hurrying to catch up.
        next_ += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (next_ < now) next_ = now;
        std::this_thread::sleep_until(next_);
    }

    HeadlessDriver& driver_;
    SdlOptions options_;
    std::optional<SdlApp> app_;
    bool ok_ = false;
    std::vector<Frame> frames_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace quorvel
