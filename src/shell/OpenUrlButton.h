#pragma once
// Opens a web address in the system's browser when its button is clicked.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvel {

class OpenUrlButton : public Component {
public:
    std::string url;

    void OnClick();

protected:
    void Start() override;

private:
    Subscription click;
};

}  // namespace quorvel
