#include "backends/sdl/SdlApp.h"

#include "engine/SystemServices.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>

#include "backends/desktop/FontLocator.h"
#include "backends/desktop/SessionBus.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlKeys.h"
#include "engine/Log.h"

namespace quorvel {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

double SecondsSince(Uint64 counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether the machine has a graphics device at all; without one an accelerated renderer can
// only be a GL that draws on the processor, not worth its context. Other systems than Linux
// are asked through the renderer itself.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// A GL renderer whose driver rasterises on the processor (Mesa's llvmpipe, softpipe, swrast).
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    std::string_view name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    if (!text) return true;
    std::string_view gl = reinterpret_cast<const char*>(text);
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace

SdlApp::SdlApp(Engine& engine, const SdlOptions& options)
    : engine_(engine),
      options_(options),
      offscreen_(RunsOffscreen(options)),
      player_(options.script.value_or(std::vector<ScriptCommand>{})) {}

SdlApp::~SdlApp() {
    drawer_.reset();
    // A lost window is left to the process's end (WindowLoss::Happened).
    if (WindowLoss::Happened()) {
        (void)renderer_.release();
        (void)window_.release();
    }
    renderer_.reset();
    window_.reset();
    font_.reset();
    if (ttfStarted_) TTF_Quit();
    // Audio belongs to whoever opened it; only video is ours to close.
    if (sdlStarted_ && !WindowLoss::Happened()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlApp::Open() {
    std::string fontPath = FindBoldSansFont(options_.fontCacheFile);
    if (fontPath.empty()) {
        Log::Error("no bold sans-serif font found through fontconfig (install fonts-dejavu-core)");
        return 2;
    }
    if (std::string error = sprites_.Load(options_.assetsFolder / "sprites"); !error.empty()) {
        Log::Error(error);
        return 2;
    }

    const bool accelerated =
        options_.renderer == RendererChoice::Accelerated ||
        (options_.renderer == RendererChoice::Auto && !offscreen_ && HasGraphicsDevice());
    if (offscreen_) SDL_setenv("SDL_VIDEODRIVER", accelerated ? "offscreen" : "dummy", 1);
    UseOnlyAnExistingSessionBus();
    // SDL would otherwise put a GL context behind the software renderer's window: a slower
    // start, slower presents and a hundred megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, offscreen_ ? "0" : "1");
    // The game takes keys, never text: the input method SDL opens under X would read the
    // locale's whole table of composed characters (half a megabyte of text, most of the start's
    // work) for nothing. What the game starts later (a browser) gets the player's own.
    const bool composeGiven = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeGiven) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!composeGiven) unsetenv("XCOMPOSEFILE");
    if (started != 0) {
        Log::Error(std::string("cannot start the video output: ") + SDL_GetError());
        return 1;
    }
    sdlStarted_ = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return 1;
    }
    ttfStarted_ = true;
    font_.reset(TTF_OpenFont(fontPath.c_str(), 32));
    if (!font_) {
        Log::Error("cannot open font " + fontPath + ": " + TTF_GetError());
        return 2;
    }

    window_.reset(SDL_CreateWindow(
        "Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (accelerated ? SDL_WINDOW_OPENGL : 0)));
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    windowLoss_.emplace(window_.get());
    if (!CreateRenderer(accelerated)) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return 1;
    }
    std::string_view driver = SDL_GetCurrentVideoDriver();
    sleepsItself_ = driver == "dummy" || driver == "offscreen";
    timed_ = std::getenv("QUORVEL_TIMING") != nullptr;

    UpdateScreenSize();
    engine_.LoadScene();
    started_ = lastFrame_ = SDL_GetPerformanceCounter();
    return 0;
}

bool SdlApp::CreateRenderer(bool accelerated) {
    if (accelerated) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer_) {
            Log::Info(std::string("no accelerated renderer (") + SDL_GetError() +
                      "): drawing with the software renderer");
        } else if (options_.renderer == RendererChoice::Auto &&
                   DrawsOnTheProcessor(renderer_.get())) {
            Log::Info(
                "the accelerated renderer draws on the processor: drawing with the "
                "software renderer");
            renderer_.reset();
        }
    }
    // SDL_RENDER_DRIVER still picks another renderer for whoever wants one.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return false;
    // The software renderer draws into the window's surface, which it has already made; asking
    // for it under an accelerated renderer would make one.
    SDL_Surface* surface =
        RendererName() == "software" ? SDL_GetWindowSurface(window_.get()) : nullptr;
    Uint32 format = surface ? surface->format->format : SDL_GetWindowPixelFormat(window_.get());
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), sprites_, font_.get(), format);
    return true;
}

std::string SdlApp::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "";
    return info.name;
}

void SdlApp::UpdateRefresh() {
    SDL_DisplayMode mode{};
    bool known = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0;
    refreshSeconds_ = known ? 1.0 / mode.refresh_rate : FrameSeconds;
}

void SdlApp::UpdateScreenSize() {
    int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
    mapping_.windowSize = {static_cast<float>(windowW), static_cast<float>(windowH)};
    mapping_.drawableSize = {static_cast<float>(pixelsW), static_cast<float>(pixelsH)};
    if (engine_.ScreenSize() != mapping_.drawableSize) engine_.SetScreenSize(mapping_.drawableSize);
    UpdateRefresh();
    // A new size is a new surface, whose pixels are not the last picture.
    if (drawer_) drawer_->Invalidate();
    mustDraw_ = true;
}

bool SdlApp::Present(bool force, const std::string& screenshot, std::string* error) {
    engine_.BuildDrawList(next_);
    if (!force && !mustDraw_ && !f12_ && screenshot.empty() && next_ == shown_) return false;
    drawer_->Draw(next_);
    // Read back before presenting (afterwards the back buffer is undefined), encode after it,
    // so that the picture is not held up by the PNG.
    SurfacePtr pixels = !screenshot.empty() || f12_ ? ReadRendererPixels(renderer_.get()) : nullptr;
    if (drawer_->Retained()) {
        // The window's surface is the picture: only what was drawn again goes to the screen,
        // unless the screen lost what it showed.
        SDL_RenderFlush(renderer_.get());
        const std::vector<SDL_Rect>& drawn = drawer_->LastDamage();
        if (mustDraw_ || drawn.empty())
            SDL_UpdateWindowSurface(window_.get());
        else
            SDL_UpdateWindowSurfaceRects(window_.get(), drawn.data(),
                                         static_cast<int>(drawn.size()));
    } else {
        SDL_RenderPresent(renderer_.get());
    }
    if (timed_) {
        timed_ = false;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              options_.started)
                        .count();
        Log::Info("first frame presented after " + std::to_string(ms) + " ms");
    }
    if (!screenshot.empty()) {
        std::string problem = SavePng(pixels.get(), screenshot);
        if (error) *error = problem;
    }
    if (f12_) SaveF12Screenshot(pixels.get());
    std::swap(next_, shown_);
    mustDraw_ = false;
    return true;
}

std::string SdlApp::PresentWithScreenshot(const std::string& file) {
    std::string error;
    Present(true, file, &error);
    return error;
}

bool SdlApp::ScriptScreenshot(const ScriptPlayer::Step& step) {
    std::string error = PresentWithScreenshot(step.file);
    if (!error.empty()) Log::Error("script line " + std::to_string(step.line) + ": " + error);
    return error.empty();
}

void SdlApp::SaveF12Screenshot(SDL_Surface* pixels) {
    f12_ = false;
    std::error_code ec;
    std::filesystem::create_directories(options_.dataFolder, ec);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // Several in one second get a number each rather than overwriting one another.
    std::string base = "screenshot-" + std::string(stamp);
    std::filesystem::path file = options_.dataFolder / (base + ".png");
    for (int n = 2; std::filesystem::exists(file, ec); ++n) {
        file = options_.dataFolder / (base + "-" + std::to_string(n) + ".png");
    }
    std::string path = file.string();
    if (std::string error = SavePng(pixels, path); !error.empty()) {
        Log::Error(error);
    } else {
        Log::Info("screenshot saved: " + path);
    }
}

void SdlApp::HandleEvent(const SDL_Event& event) {
    if (windowLoss_) windowLoss_->See(event);
    Input& input = engine_.GetInput();
    auto world = [&](int x, int y) {
        return mapping_.WindowToWorld({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) mustDraw_ = true;
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateRefresh();
            break;
        // A touch arrives as the mouse too (SDL sends the first finger as mouse events), so
        // mouse and touch are one pointer.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
                pointerDown_ = true;
                input.QueuePointerDown(world(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_) input.QueuePointerMove(world(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                input.QueuePointerUp(world(event.button.x, event.button.y));
            }
            break;
        // A repeat is a key-down again: moving a piece along while an arrow is held.
        case SDL_KEYDOWN:
            if (std::optional<Key> key = KeyFromSdl(event.key.keysym)) {
                input.QueueKeyDown(*key);
                if (*key == Key::F12 && !event.key.repeat) {
                    f12_ = true;
                    mustDraw_ = true;
                }
            }
            break;
        case SDL_KEYUP:
            if (std::optional<Key> key = KeyFromSdl(event.key.keysym)) input.QueueKeyUp(*key);
            break;
        default:
            break;
    }
}

bool SdlApp::WindowLost() {
    if (!windowLoss_ || windowLoss_->Lost().empty()) return false;
    if (!quit_) Log::Info("the window is gone (" + windowLoss_->Lost() + "): the game ends");
    quit_ = true;
    return true;
}

double SdlApp::TimeLeft() const {
    return options_.quitAfterSeconds > 0.0 ? options_.quitAfterSeconds - SecondsSince(started_)
                                           : 1e9;
}

SdlApp::StepResult SdlApp::Step() {
    return offscreen_ ? OffscreenStep() : WindowStep();
}

SdlApp::StepResult SdlApp::OffscreenStep() {
    StepResult done{false, 0};
    // Nothing but a signal puts a quit into an off-screen run's queue.
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event);
    if (quit_) {
        Log::Info("stopped by a signal before the end of the run");
        return {false, 1};
    }
    if (!scriptEnded_) {
        ScriptPlayer::Step step = player_.Next(engine_.GetInput(), mapping_);
        switch (step.kind) {
            case ScriptPlayer::Step::Kind::Tick:
                engine_.Tick(FrameSeconds);
                return {};
            case ScriptPlayer::Step::Kind::Screenshot:
                if (!ScriptScreenshot(step)) return {false, 2};
                return {};
            case ScriptPlayer::Step::Kind::Quit:
                return done;
            case ScriptPlayer::Step::Kind::End:
                scriptEnded_ = true;
                break;
        }
    }
    if (options_.screenshot.empty()) return done;
    if (framesBeforeScreenshot_ < options_.frames) {
        ++framesBeforeScreenshot_;
        engine_.Tick(FrameSeconds);
        return {};
    }
    if (std::string error = PresentWithScreenshot(options_.screenshot); !error.empty()) {
        Log::Error(error);
        return {false, 2};
    }
    return done;
}

SdlApp::StepResult SdlApp::WindowStep() {
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event);
    if (WindowLost()) return {false, 0};
    // A quit control of the game asks through the platform's services, from inside a frame;
    // the check comes before the loop can fall asleep.
    // The time left is read once: read again for the wait, it could have run out meanwhile,
    // and a wait for a time gone by would be a wait without end.
    const double left = TimeLeft();
    if (quit_ || SystemServices::QuitRequested() || left <= 0.0) return {false, 0};
    const bool scripted = options_.script.has_value();
    if (!scripted && !mustDraw_ && !engine_.IsBusy()) {
        // Nothing moves: sleep in the event queue until something happens.
        idle_ = true;
        return {true, 0, options_.quitAfterSeconds > 0.0 ? left : -1.0, true};
    }
    if (idle_) {
        // The time asleep is not game time: the first frame after it is an ordinary one.
        idle_ = false;
        lastFrame_ =
            SDL_GetPerformanceCounter() -
            static_cast<Uint64>(FrameSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    }

    Uint64 frameStart = SDL_GetPerformanceCounter();
    double seconds = SecondsSince(lastFrame_);
    if (scripted) {
        ScriptPlayer::Step step = player_.Next(engine_.GetInput(), mapping_);
        switch (step.kind) {
            case ScriptPlayer::Step::Kind::Screenshot:
                if (!ScriptScreenshot(step)) return {false, 2};
                return {};
            // The script's last command has run: so has the run.
            case ScriptPlayer::Step::Kind::Quit:
            case ScriptPlayer::Step::Kind::End:
                return {false, 0};
            // A scripted frame is exactly one 60th of a second, however long it really took.
            case ScriptPlayer::Step::Kind::Tick:
                seconds = FrameSeconds;
                break;
        }
    }
    lastFrame_ = frameStart;
    RunFrame(seconds);
    return {true, 0, refreshSeconds_ - SecondsSince(frameStart), false};
}

bool SdlApp::RunFrame(double seconds) {
    engine_.Tick(seconds);
    return Present(false);
}

void SdlApp::Wait(const StepResult& step) {
    const bool endless = step.untilEvent && step.waitSeconds < 0.0;
    Uint64 since = SDL_GetPerformanceCounter();
    for (;;) {
        double left = endless ? 1e9 : step.waitSeconds - SecondsSince(since);
        if (left <= 0.0005 || quit_ || WindowLost()) return;
        SDL_Event event;
        if (!sleepsItself_) {
            int timeout = endless ? -1 : std::max(1, static_cast<int>(left * 1000.0));
            if (SDL_WaitEventTimeout(&event, timeout)) {
                HandleEvent(event);
                if (step.untilEvent) return;
            }
            continue;
        }
        bool any = false;
        while (SDL_PollEvent(&event)) {
            HandleEvent(event);
            any = true;
        }
        if (any && step.untilEvent) return;
        // No input arrives on these drivers; a quit (a signal) is seen within a tenth of a
        // second.
        SDL_Delay(static_cast<Uint32>(std::clamp(left * 1000.0, 1.0, 100.0)));
    }
}

bool RunsOffscreen(const SdlOptions& options) {
    if (!options.screenshot.empty()) return true;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return options.script && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

int RunSdl(Engine& engine, const SdlOptions& options) {
    SdlApp app(engine, options);
    if (int code = app.Open(); code != 0) return code;
    for (;;) {
        SdlApp::StepResult step = app.Step();
        if (!step.running) return step.exitCode;
        app.Wait(step);
    }
}

}  // namespace quorvel
