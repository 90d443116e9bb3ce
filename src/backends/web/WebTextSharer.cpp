/*
 * Passes the text to the page, which does the sharing.
 */
#include "backends/web/WebTextSharer.h"

#include "backends/web/BrowserCalls.h"

namespace quorvel {

void WebTextSharer::Share(const std::string& text) {
    qv_share_text(text.c_str());
}

}  // namespace quorvel
