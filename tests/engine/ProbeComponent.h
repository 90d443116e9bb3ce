#pragma once
// A component that records every lifecycle hook it receives into a shared journal, so tests
// can pin the engine's order of calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ViewObject.h"

namespace quorvel::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void(Probe&)> onAwake, onStart, onUpdate;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", {}); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void OnDisable() override { Record("OnDisable", {}); }
    void OnDestroy() override { Record("OnDestroy", {}); }

private:
    void Record(const char* hook, const std::function<void(Probe&)>& then) {
        journal_.push_back(label_ + "." + hook);
        if (then) then(*this);
    }
    Journal& journal_;
    std::string label_;
};

}  // namespace quorvel::testing
