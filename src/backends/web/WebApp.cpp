#include "backends/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "backends/web/BrowserCalls.h"
#include "backends/web/CanvasPainter.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/ReducedMotion.h"

namespace quorvel {

namespace {

Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

// The page's numbers for keys: 'A' to 'Z', '0' to '9', and 1 to 12 for the named keys.
std::optional<Key> KeyFromPage(int number) {
    if (number >= 'A' && number <= 'Z') return Offset(Key::A, number - 'A');
    if (number >= '0' && number <= '9') return Offset(Key::Digit0, number - '0');
    static constexpr Key Named[] = {Key::Enter,  Key::Space,    Key::Tab,  Key::Escape,
                                    Key::PageUp, Key::PageDown, Key::Left, Key::Right,
                                    Key::Up,     Key::Down,     Key::F12,  Key::Backspace};
    if (number >= 1 && number <= static_cast<int>(std::size(Named))) return Named[number - 1];
    return std::nullopt;
}

class Loop {
public:
    Loop(Engine& engine, std::function<void()> onHidden)
        : engine_(engine), onHidden_(std::move(onHidden)) {}

    // One animation frame at the page's time in milliseconds; true while more are wanted.
    bool Frame(double nowMs) {
        if (stopped_) return false;
        // After a still spell the first frame is an ordinary one: the time asleep is not game
        // time.
        double seconds = lastMs_ < 0.0 ? WebApp::FrameSeconds : (nowMs - lastMs_) / 1000.0;
        lastMs_ = nowMs;
        engine_.Tick(std::max(seconds, 0.0));
        if (onFrame_) onFrame_();
        engine_.BuildDrawList(next_);
        if ((mustPaint_ || next_ != shown_) && CanvasPainter::Paint(next_, engine_.ScreenSize())) {
            std::swap(next_, shown_);
            mustPaint_ = false;
            if (onFirstPaint_) std::exchange(onFirstPaint_, nullptr)();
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

    void KeyEvent(bool down, int number) {
        std::optional<Key> key = KeyFromPage(number);
        if (stopped_ || !key) return;
        if (down)
            engine_.GetInput().QueueKeyDown(*key);
        else
            engine_.GetInput().QueueKeyUp(*key);
        qv_page_request_frame();
    }

    void Repaint() {
        mustPaint_ = true;
        qv_page_request_frame();
    }

    void Hidden() {
        if (stopped_) return;
        // The time out of sight is not game time either.
        lastMs_ = -1.0;
        if (onHidden_) onHidden_();
        // Painted as soon as the page is in sight again.
        Repaint();
    }

    void Stop() { stopped_ = true; }
    void OnEachFrame(std::function<void()> listener) { onFrame_ = std::move(listener); }
    void OnFirstPaint(std::function<void()> listener) { onFirstPaint_ = std::move(listener); }
    Engine& GetEngine() { return engine_; }

private:
    Engine& engine_;
    std::function<void()> onHidden_;
    std::function<void()> onFrame_;
    std::function<void()> onFirstPaint_;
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

std::string WebApp::Start(Engine& engine, const std::string& assetsFolder,
                          std::function<void()> onHidden) {
    if (std::string error = CanvasPainter::LoadSprites(files::Join(assetsFolder, "sprites"));
        !error.empty())
        return error;
    Current() = std::make_unique<Loop>(engine, std::move(onHidden));
    // On a first start the game takes the system's wish for less motion; from then on the
    // pause screen's switch is the player's.
    if (!PrefStore::Current().HasKey(ReducedMotion::StoreKey))
        ReducedMotion::SetIsOn(qv_page_prefers_reduced_motion() != 0);
    return "";
}

void WebApp::ShowScene() {
    if (!Current()) return;
    // The page gives the canvas's size at once, so the scene is built for it.
    qv_page_start();
    Current()->GetEngine().LoadScene();
}

void WebApp::OnEachFrame(std::function<void()> listener) {
    if (Current()) Current()->OnEachFrame(std::move(listener));
}

void WebApp::OnFirstPaint(std::function<void()> listener) {
    if (Current()) Current()->OnFirstPaint(std::move(listener));
}

void WebApp::NextTask(void (*step)(void*), void* argument) {
    qv_page_next_task(step, argument);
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

EMSCRIPTEN_KEEPALIVE void qv_web_key(int down, int number) {
    if (auto& loop = quorvel::Current()) loop->KeyEvent(down != 0, number);
}

EMSCRIPTEN_KEEPALIVE void qv_web_repaint() {
    if (auto& loop = quorvel::Current()) loop->Repaint();
}

EMSCRIPTEN_KEEPALIVE void qv_web_hidden() {
    if (auto& loop = quorvel::Current()) loop->Hidden();
}
}
