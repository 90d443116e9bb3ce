#include "backends/sdl/WindowLoss.h"

#include <SDL_syswm.h>

namespace quorvel {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib's handlers are the process's, so the one watched window is too.
Display* display = nullptr;
Window window = 0;
const char* lost = nullptr;
bool happened = false;
XErrorHandler previousErrors = nullptr;
XIOErrorHandler previousBreaks = nullptr;

// Requests about the window fail, on SDL's other connections too (it wakes its wait through
// one), and so does anything asked of the display once the window is gone: SDL sends a few
// before it hears the news, and more as it closes.
int OnError(Display* on, XErrorEvent* error) {
    if (error->resourceid == window || (lost && on == display)) {
        if (!lost) lost = "another program destroyed the window";
        return 0;
    }
    return previousErrors ? previousErrors(on, error) : 0;
}

// A broken connection: Xlib's own handler would end the process here. This one returns, and so
// does the exit handler after it; from then on every request on the display fails at once.
int OnBreak(Display* on) {
    if (on != display) return previousBreaks ? previousBreaks(on) : 0;
    if (!lost) lost = "the connection to the display was lost";
    return 0;
}

void OnBreakExit(Display*, void*) {}

}  // namespace

WindowLoss::WindowLoss(SDL_Window* watched) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!watched || !SDL_GetWindowWMInfo(watched, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    window = info.info.x11.window;
    lost = nullptr;
    // A watch after a lost one finds the handlers still set (see the destructor).
    if (XErrorHandler old = XSetErrorHandler(OnError); old != OnError) previousErrors = old;
    if (XIOErrorHandler old = XSetIOErrorHandler(OnBreak); old != OnBreak) previousBreaks = old;
    XSetIOErrorExitHandler(display, OnBreakExit, nullptr);
    // The destruction comes as the X event itself, which SDL hands on only when asked to.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowLoss::~WindowLoss() {
    if (!display) return;
    happened = happened || lost;
    if (!lost) {
        XSetErrorHandler(previousErrors);
        XSetIOErrorHandler(previousBreaks);
    }
    display = nullptr;
    window = 0;
}

void WindowLoss::See(const SDL_Event& event) {
    if (!display || event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == window && !lost)
        lost = "another program destroyed the window";
}

std::string WindowLoss::Lost() const {
    return display && lost ? lost : "";
}

bool WindowLoss::Happened() {
    return happened || (display && lost);
}

#else

WindowLoss::WindowLoss(SDL_Window*) {}
WindowLoss::~WindowLoss() = default;
void WindowLoss::See(const SDL_Event&) {}
std::string WindowLoss::Lost() const {
    return "";
}
bool WindowLoss::Happened() {
    return false;
}

#endif

}  // namespace quorvel
