/*
 * Passes the address to the page, which opens the tab.
 */
#include "backends/web/WebUrlOpener.h"

#include "backends/web/BrowserCalls.h"

namespace quorvel {

void WebUrlOpener::Open(const std::string& url) {
    qv_open_url(url.c_str());
}

}  // namespace quorvel
