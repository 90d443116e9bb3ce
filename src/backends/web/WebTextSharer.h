#pragma once
// The browser shares a text through its share sheet where it has one (a phone), else puts it
// on the clipboard.

#include <string>

#include "engine/SystemServices.h"

namespace quorvel {

class WebTextSharer : public TextSharer {
public:
    void Share(const std::string& text) override;
};

}  // namespace quorvel
