#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <memory>

#include "platform/web/BrowserCalls.h"
#include "platform/web/CanvasPainter.h"

namespace quorvel {

namespace {

class Loop {
public:
    explicit Loop(Engine& engine) : engine_(engine) {}

    // One animation frame at the page's time in milliseconds; true while more are wanted.
    bool Frame(double nowMs) {
        if (stopped_) return false;
        // After a still spell the first frame is an ordinary one: the time asleep is not game
        // time.
        double seconds = lastMs_ < 0.0 ? WebApp::FrameSeconds : (nowMs - lastMs_) / 1000.0;
        lastMs_ = nowMs;
        engine_.Tick(std::max(seconds, 0.0));
        engine_.BuildDrawList(next_);
        if (mustPaint_ || next_ != shown_) {
            CanvasPainter::Paint(next_, engine_.ScreenSize());
            std::swap(next_, shown_);
            mustPaint_ = false;
        }
        bool more = engine_.IsBusy();
        if (!more) lastMs_ = -1.0;
        return more;
    }

    void Resize(int width, int height) {
        Point2 pixels{static_cast<float>(width), static_cast<float>(height)};
        if (engine_.ScreenSize() != pixels) engine_.SetScreenSize(pixels);
        // Resizing the canvas clears it.
        Repaint();
    }

    void Pointer(int phase, float x, float y) {
        if (stopped_) return;
        Point2 world{x, engine_.ScreenSize().y - y};
        Input& input = engine_.GetInput();
        if (phase == 0) input.QueuePointerDown(world);
        if (phase == 1) input.QueuePointerMove(world);
        if (phase == 2) input.QueuePointerUp(world);
        qv_page_request_frame();
    }

    void KeyDown(int key) {
        if (stopped_) return;
        engine_.GetInput().QueueKeyDown(static_cast<Key>(key));
        qv_page_request_frame();
    }

    void Repaint() {
        mustPaint_ = true;
        qv_page_request_frame();
    }

    void Stop() { stopped_ = true; }

private:
    Engine& engine_;
    DrawList next_, shown_;
    bool mustPaint_ = true;
    bool stopped_ = false;
    double lastMs_ = -1.0;
};

std::unique_ptr<Loop>& Current() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

}  // namespace

std::string WebApp::Start(Engine& engine, const std::filesystem::path& assetsFolder) {
    if (std::string error = CanvasPainter::LoadSprites(assetsFolder / "sprites"); !error.empty())
        return error;
    Current() = std::make_unique<Loop>(engine);
    // The page gives the canvas's size at once, so the scene is built for it.
    qv_page_start();
    engine.LoadScene();
    return "";
}

void WebApp::Stop() {
    if (Current()) Current()->Stop();
}

}  // namespace quorvel

// The page's calls into the loop; each does nothing before the loop has started.
extern "C" {

EMSCRIPTEN_KEEPALIVE int qv_web_frame(double nowMs) {
    auto& loop = quorvel::Current();
    return loop && loop->Frame(nowMs) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void qv_web_resize(int width, int height) {
    if (auto& loop = quorvel::Current()) loop->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void qv_web_pointer(int phase, float x, float y) {
    if (auto& loop = quorvel::Current()) loop->Pointer(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void qv_web_key(int key) {
    if (auto& loop = quorvel::Current()) loop->KeyDown(key);
}

EMSCRIPTEN_KEEPALIVE void qv_web_repaint() {
    if (auto& loop = quorvel::Current()) loop->Repaint();
}
}
