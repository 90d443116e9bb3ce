#pragma once
// What the game asks of the system beyond the screen: open a web address in the browser, hand
// a text the player shares to the clipboard or a share sheet, and end the app. The opener is the
// back end's (the desktop spawns a program, a browser opens a tab); until one is installed an
// address is logged and dropped, and tests never start a browser.

#include <memory>
#include <string>

namespace quorvel {

// Hands a checked web address to the system.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Hands a text the player shares to the system: the desktop's clipboard, a browser's share
// sheet or clipboard.
class TextSharer {
public:
    virtual ~TextSharer() = default;
    virtual void Share(const std::string& text) = 0;
};

class SystemServices {
public:
    // Opens an http or https address; anything else is refused with an error logged.
    static void OpenUrl(const std::string& url);
    // Whether OpenUrl would pass the address on: http:// or https:// (any case) followed by
    // something, with no spaces or control characters.
    static bool IsWebAddress(const std::string& url);
    // Installs the opener OpenUrl uses (nullptr: none); returns the old one.
    static std::unique_ptr<UrlOpener> InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

    // Shares the text through the installed sharer; without one it is logged and dropped.
    static void ShareText(const std::string& text);
    // Installs the sharer ShareText uses (nullptr: none); returns the old one.
    static std::unique_ptr<TextSharer> InstallTextSharer(std::unique_ptr<TextSharer> sharer);

    // Asks the running loop to end; the loop polls QuitRequested() once per frame.
    static void QuitApp();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace quorvel
