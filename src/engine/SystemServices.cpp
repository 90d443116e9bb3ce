/*
 * Routes requests to open an address, share a text or quit through one static set of services.
 * Opening and sharing go to whatever handler is installed, and end in a log line when there is
 * none. Quitting only raises a flag for the loop to read.
 */
#include "engine/SystemServices.h"

#include <cctype>
#include <cstring>

#include "engine/Log.h"

namespace quorvel {

namespace {

struct Services {
    std::unique_ptr<UrlOpener> opener;
    std::unique_ptr<TextSharer> sharer;
    bool quitRequested = false;
};

Services& Get() {
    static Services services;
    return services;
}

// `prefix` must be given in lower case, as only the text's characters are folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for negative char values, which bytes above
        // 0x7f can be.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The refused text goes into the log as one line, whatever it holds.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

bool SystemServices::IsWebAddress(const std::string& url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else
        return false;
    if (url.size() == schemeLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void SystemServices::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("OpenUrl: refused, not an http or https address: \"" + Printable(url) + "\"");
        return;
    }
    if (!Get().opener) {
        // The address has passed the check above and holds no control characters, so it is logged
        // without Printable.
        Log::Error("OpenUrl: no way to open addresses here: \"" + url + "\"");
        return;
    }
    Get().opener->Open(url);
}

// After the swap the parameter holds the old opener, which the caller now owns and can install
// again later.
std::unique_ptr<UrlOpener> SystemServices::InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
    std::swap(opener, Get().opener);
    return opener;
}

void SystemServices::ShareText(const std::string& text) {
    if (!Get().sharer) {
        Log::Info("ShareText: nothing to share with here: \"" + Printable(text) + "\"");
        return;
    }
    Get().sharer->Share(text);
}

std::unique_ptr<TextSharer> SystemServices::InstallTextSharer(std::unique_ptr<TextSharer> sharer) {
    std::swap(sharer, Get().sharer);
    return sharer;
}

void SystemServices::QuitApp() {
    Get().quitRequested = true;
}
bool SystemServices::QuitRequested() {
    // Reading leaves the flag up; it stays set until ClearQuitRequest.
    return Get().quitRequested;
}
void SystemServices::ClearQuitRequest() {
    Get().quitRequested = false;
}

}  // namespace quorvel
