#pragma once
// The desktop's way to open a web address: start a program (xdg-open) with the address as its
// one argument, without a shell, so nothing in the address is ever read as a command.

#include <string>

#include "engine/SystemServices.h"

namespace quorvel {

class SpawnUrlOpener : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    void Open(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace quorvel
