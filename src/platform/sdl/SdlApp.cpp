#include "platform/sdl/SdlApp.h"

#include "platform/SystemServices.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/Log.h"
#include "platform/desktop/FontLocator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlKeys.h"

namespace quorvel {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

double SecondsSince(Uint64 counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlApp::SdlApp(Engine& engine, const SdlOptions& options)
    : engine_(engine),
      options_(options),
      offscreen_(RunsOffscreen(options)),
      player_(options.script) {}

SdlApp::~SdlApp() {
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    font_.reset();
    if (ttfStarted_) TTF_Quit();
    // Audio belongs to whoever opened it; only video is ours to close.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

    if (offscreen_) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL would otherwise put a GL context behind the software renderer's window: a slower
    // start, slower presents and a hundred megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, offscreen_ ? "0" : "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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

    window_.reset(SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    // Software in the window too: flat shapes and text need no GPU, and a GL context costs
    // tens of megabytes and a slower start (on machines without a GPU, threads of a software
    // GL as well). The picture is then the same pixel for pixel as an off-screen screenshot.
    // SDL_RENDER_DRIVER still picks another renderer for whoever wants one.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The software renderer draws into the window's surface, which it has already made.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    Uint32 format = surface ? surface->format->format : SDL_GetWindowPixelFormat(window_.get());
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), sprites_, font_.get(), format);
    timed_ = std::getenv("QUORVEL_TIMING") != nullptr;

    UpdateScreenSize();
    engine_.LoadScene();
    started_ = lastFrame_ = SDL_GetPerformanceCounter();
    return 0;
}

void SdlApp::UpdateScreenSize() {
    int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
    mapping_.windowSize = {static_cast<float>(windowW), static_cast<float>(windowH)};
    mapping_.drawableSize = {static_cast<float>(pixelsW), static_cast<float>(pixelsH)};
    if (engine_.ScreenSize() != mapping_.drawableSize) engine_.SetScreenSize(mapping_.drawableSize);
    mustDraw_ = true;
}

bool SdlApp::Present(bool force, const std::string& screenshot, std::string* error) {
    engine_.BuildDrawList(next_);
    if (!force && !mustDraw_ && !f12_ && screenshot.empty() && next_ == shown_) return false;
    drawer_->Draw(next_);
    // Read back before presenting (afterwards the back buffer is undefined), encode after it,
    // so that the picture is not held up by the PNG.
    SurfacePtr pixels = !screenshot.empty() || f12_ ? ReadRendererPixels(renderer_.get()) : nullptr;
    SDL_RenderPresent(renderer_.get());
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

double SdlApp::TimeLeft() const {
    return options_.quitAfterSeconds > 0.0 ? options_.quitAfterSeconds - SecondsSince(started_)
                                           : 1e9;
}

SdlApp::StepResult SdlApp::Step() {
    return offscreen_ ? OffscreenStep() : WindowStep();
}

SdlApp::StepResult SdlApp::OffscreenStep() {
    StepResult done{false, 0};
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
    // A quit control of the game asks through the platform's services, from inside a frame;
    // the check comes before the loop can fall asleep.
    if (quit_ || SystemServices::QuitRequested() || TimeLeft() <= 0.0) return {false, 0};
    bool scripted = !player_.Finished();
    if (!scripted && !mustDraw_ && !engine_.IsBusy()) {
        // Nothing moves: sleep in the event queue until something happens.
        idle_ = true;
        return {true, 0, options_.quitAfterSeconds > 0.0 ? TimeLeft() : -1.0, true};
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
        if (step.kind == ScriptPlayer::Step::Kind::Screenshot) {
            if (!ScriptScreenshot(step)) return {false, 2};
            return {};
        }
        if (step.kind == ScriptPlayer::Step::Kind::Quit) return {false, 0};
        // A scripted frame is exactly one 60th of a second, however long it really took.
        if (step.kind == ScriptPlayer::Step::Kind::Tick) seconds = FrameSeconds;
    }
    lastFrame_ = frameStart;
    engine_.Tick(seconds);
    // A present with vsync paces the loop; otherwise wait out the rest of the frame.
    if (Present(false) && vsync_) return {};
    return {true, 0, FrameSeconds - SecondsSince(frameStart), false};
}

void SdlApp::Wait(const StepResult& step) {
    if (step.untilEvent) {
        SDL_Event event;
        int timeout =
            step.waitSeconds < 0.0 ? -1 : std::max(1, static_cast<int>(step.waitSeconds * 1000.0));
        if (SDL_WaitEventTimeout(&event, timeout)) HandleEvent(event);
        return;
    }
    Uint64 since = SDL_GetPerformanceCounter();
    for (;;) {
        double left = step.waitSeconds - SecondsSince(since);
        if (left <= 0.0005 || quit_) return;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(left * 1000.0)))) {
            HandleEvent(event);
        }
    }
}

bool RunsOffscreen(const SdlOptions& options) {
    if (!options.screenshot.empty()) return true;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return !options.script.empty() && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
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
