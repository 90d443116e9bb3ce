#pragma once
// Opens a web address in a new tab of the browser, without giving that page a handle on the
// game's.

#include "engine/SystemServices.h"

namespace quorvel {

class WebUrlOpener : public UrlOpener {
public:
    void Open(const std::string& url) override;
};

}  // namespace quorvel
