#pragma once
// The desktop loop: a window (or SDL's dummy driver off-screen), events into the engine's
// input, frames, drawing and presenting. It draws only when the picture changed and, when
// nothing moves, sleeps in the event queue, so a still screen costs no CPU.
//
// The loop is cut into steps so that whoever owns the loop can drive it: the desktop blocks
// between steps (RunSdl), a browser calls Step once per animation frame and never blocks.

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/RendererChoice.h"
#include "backends/sdl/ScreenMapping.h"
#include "backends/sdl/Script.h"
#include "backends/sdl/ScriptPlayer.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SpriteLibrary.h"
#include "backends/sdl/WindowLoss.h"
#include "engine/Engine.h"

namespace quorvel {

struct SdlOptions {
    int width = 540;  // window units
    int height = 960;
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  // where F12 screenshots go
    // Where the font's path is kept between runs; empty: asked anew.
    std::filesystem::path fontCacheFile;
    // Non-empty: an off-screen run of `frames` frames that writes this PNG and exits.
    std::string screenshot;
    int frames = 1;
    double quitAfterSeconds = 0.0;  // 0: until the window is closed
    // Off-screen, Auto is the software renderer; Accelerated uses SDL's off-screen video
    // driver, which draws through EGL.
    RendererChoice renderer = RendererChoice::Auto;
    // A replay script, whose end ends the run; none when the run has no script (a script may
    // have no commands at all).
    std::optional<std::vector<ScriptCommand>> script;
    // With QUORVEL_TIMING set, the time from here to the first presented frame is logged.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// A screenshot run, or a script with no display to show it on.
bool RunsOffscreen(const SdlOptions& options);

class SdlApp {
public:
    // What one step leaves for the loop to do.
    struct StepResult {
        bool running = true;
        // Once not running: 0 done; 1 an off-screen run stopped by a signal (SIGTERM, SIGINT)
        // before its end; 2 a screenshot could not be written.
        int exitCode = 0;
        // How long the loop may wait before the next step; a negative time has no limit.
        double waitSeconds = 0.0;
        // Nothing moves: the wait ends at the first event. Otherwise it paces frames and
        // lasts its whole time, handling the events that arrive meanwhile.
        bool untilEvent = false;
    };

    // The engine and the options must outlive the app.
    SdlApp(Engine& engine, const SdlOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the output at the requested size, gives the engine the drawable size and loads its
    // scene. Returns 0, 1 when SDL cannot start, 2 when the font or the sprites fail.
    int Open();
    // One turn of the loop: the events that arrived, one frame if anything moves or a script
    // plays, and a present if the picture changed.
    StepResult Step();
    // Waits as the step asked, handling the events that arrive.
    void Wait(const StepResult& step);
    // The SDL renderer that Open chose ("software", "opengl", ...).
    std::string RendererName() const;
    // One frame of this many seconds for a caller that runs the frames itself (a benchmark's
    // player): the engine's tick, then the picture drawn and presented if it changed. Returns
    // whether it presented.
    bool RunFrame(double seconds);
    // What drew the last frame; null before Open.
    const SdlRenderer* Drawer() const { return drawer_.get(); }

private:
    // Creates the renderer that the options and the machine call for; false when none.
    bool CreateRenderer(bool accelerated);
    StepResult OffscreenStep();
    StepResult WindowStep();
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void UpdateRefresh();
    // Draws and presents the current frame if it differs from what is shown, or when forced
    // or asked for a screenshot. Returns whether it presented; a screenshot's problem goes to
    // `error`.
    bool Present(bool force, const std::string& screenshot = "", std::string* error = nullptr);
    // Presents with a screenshot; returns "" or the problem.
    std::string PresentWithScreenshot(const std::string& file);
    // A script's screenshot step; false (logged with the line) when the file cannot be written.
    bool ScriptScreenshot(const ScriptPlayer::Step& step);
    void SaveF12Screenshot(SDL_Surface* pixels);
    double TimeLeft() const;
    // Whether the window was lost behind SDL's back (logged once).
    bool WindowLost();

    Engine& engine_;
    const SdlOptions& options_;
    bool offscreen_;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    SpriteLibrary sprites_;
    FontPtr font_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    // A frame's time: the display's refresh. Presents are not trusted to wait for it (SDL's
    // software renderer says it does and does not), so the loop waits out its rest.
    double refreshSeconds_ = 1.0 / 60.0;
    // SDL's own wait for events polls every millisecond on drivers without input (the dummy
    // and off-screen ones); there the loop sleeps instead.
    bool sleepsItself_ = false;
    ScreenMapping mapping_;
    ScriptPlayer player_;
    // Made with the window; ends after the video output has been closed.
    std::optional<WindowLoss> windowLoss_;
    DrawList next_, shown_;
    bool mustDraw_ = true;
    bool quit_ = false;
    bool pointerDown_ = false;
    bool f12_ = false;
    bool timed_ = false;
    // The loop's clock: when it started, and when the last frame started.
    Uint64 started_ = 0;
    Uint64 lastFrame_ = 0;
    // The last step found nothing to do, so the time until the next frame was spent asleep.
    bool idle_ = false;
    // Off-screen: the script has ended, and the frames run since before the screenshot.
    bool scriptEnded_ = false;
    int framesBeforeScreenshot_ = 0;
};

// Opens the app and steps it, waiting between steps, until it ends: the window is closed, the
// game asks to quit, the script or the screenshot run is over, --quit-after has passed, or
// SIGTERM or SIGINT arrived (SDL turns them into a quit). Returns the exit code of Open or of
// the last step.
int RunSdl(Engine& engine, const SdlOptions& options);

}  // namespace quorvel
