#pragma once
// Shared by the advertising tests: a listener that writes down every callback with the frame
// and thread it arrived on, and the world centre of an object for taps.

#include <string>
#include <thread>
#include <vector>

#include "engine/AdvertisingService.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"

namespace quorvel::testing {

struct AdsCall {
    std::string text;  // "ready Banner_Android", "error ...", "start ...", "finish <id> <result>"
    long frame;
    std::thread::id thread;
};

class AdsRecorder : public AdvertisingListener {
public:
    std::vector<AdsCall> calls;

    void OnAdsReady(const std::string& id) override { Record("ready " + id); }
    void OnAdsDidError(const std::string& message) override { Record("error " + message); }
    void OnAdsDidStart(const std::string& id) override { Record("start " + id); }
    void OnAdsDidFinish(const std::string& id, ShowResult result) override {
        Record("finish " + id + " " + std::to_string(static_cast<int>(result)));
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.text);
        return out;
    }
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (auto& c : calls) n += c.text == text;
        return n;
    }

private:
    void Record(std::string text) {
        calls.push_back({std::move(text), Time::FrameCount(), std::this_thread::get_id()});
    }
};

inline Point2 CenterOf(const ViewObject& object) {
    auto corners = object.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace quorvel::testing
