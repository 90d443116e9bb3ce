#pragma once
// The window's loss behind SDL's back. Closing the window is a quit that SDL reports, but on X11
// another client can destroy the window or cut the game's connection to the display: SDL does
// not report either, and Xlib's default handlers end the process in the middle of whatever
// asked the display next, before the board or the saves are closed, or (when nothing asks)
// never. While a WindowLoss watches a window, both are noticed and reported instead, and the
// errors they cause are let pass.

#include <SDL.h>

#include <string>

namespace quorvel {

class WindowLoss {
public:
    // Watches the window from now on; on a display that is not X11's, nothing is lost this way.
    explicit WindowLoss(SDL_Window* window);
    // After a loss the process's handlers stay the watch's, for whatever still reaches the
    // display.
    ~WindowLoss();
    WindowLoss(const WindowLoss&) = delete;
    WindowLoss& operator=(const WindowLoss&) = delete;

    // Looks at one event of the queue for the window's destruction.
    void See(const SDL_Event& event);
    // "" while the window is there; else how it was lost, for the log.
    std::string Lost() const;
    // Whether a watched window was lost in this process. SDL must then not be asked to close
    // the window or the video output: on a broken connection it would wait forever for the
    // display's answer, and on a working one it puts Xlib's own handlers back before it closes
    // the display, which then end the process with the errors of the window's last requests.
    // The process is ending anyway; its connections close with it.
    static bool Happened();
};

}  // namespace quorvel
