// The main scene at every window shape, read from the live scene's rectangles: the named parts
// keep their order, never overlap, stay inside the window, and every control is big enough
// for a finger.

#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneFixture.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box BoxOf(const ViewObject& object) {
    const auto c = object.GetWorldCorners();
    Box box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Point2 p : c) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// The parts that must never overlap one another; the bar's controls are checked as the bar.
const std::vector<const char*> Parts = {"AdsBanner",       "Bar",  "Score",        "Best",
                                        "FieldBackground", "Tray", "HammerToggle", "Navigation"};
// What a finger presses.
const std::vector<const char*> Controls = {
    main_scene::GetCoins,    main_scene::ThemesButton, main_scene::SoundButton,
    main_scene::PauseToggle, main_scene::Restart,      main_scene::Previous,
    main_scene::Next,        "HammerToggle",           "Tray"};

class MainSceneLayout : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        // Two modes, so the carousel's arrows show.
        UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    }

    void ExpectSound(Point2 window) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" +
                     std::to_string(static_cast<int>(window.y)));
        const Box screen{0.0f, 0.0f, window.x, window.y};
        std::vector<std::pair<std::string, Box>> boxes;
        for (const char* name : Parts) {
            ViewObject* object = Find(name);
            ASSERT_NE(object, nullptr) << name;
            const Box box = BoxOf(*object);
            EXPECT_TRUE(box.left >= -0.5f && box.bottom >= -0.5f && box.right <= window.x + 0.5f &&
                        box.top <= window.y + 0.5f)
                << name << " leaves the window";
            for (const auto& [other, otherBox] : boxes)
                EXPECT_FALSE(box.Overlaps(otherBox)) << name << " overlaps " << other;
            boxes.emplace_back(name, box);
        }
        // From the top down: banner, bar, scores, board, the mode's pieces, carousel.
        auto at = [&](const char* name) { return BoxOf(*Find(name)); };
        EXPECT_GE(at("AdsBanner").bottom, at("Bar").top - 0.5f);
        EXPECT_GE(at("Bar").bottom, at("Score").top - 0.5f);
        EXPECT_GE(at("Score").bottom, at("FieldBackground").top - 0.5f);
        EXPECT_GE(at("FieldBackground").bottom, at("Tray").top - 0.5f);
        EXPECT_GE(at("Tray").bottom, at("Navigation").top - 0.5f);

        // 48 dp is about 1/22 of a phone's short side.
        const float finger = std::min(window.x, window.y) / 22.0f;
        for (const char* name : Controls) {
            ViewObject* object = Find(name);
            ASSERT_NE(object, nullptr) << name;
            const Box box = BoxOf(*object);
            EXPECT_GE(box.right - box.left, finger) << name;
            EXPECT_GE(box.top - box.bottom, finger) << name;
        }
        (void)screen;
    }
};

class MainSceneLayoutAt : public MainSceneLayout, public ::testing::WithParamInterface<Point2> {};

TEST_P(MainSceneLayoutAt, PartsKeepTheirOrderInsideTheWindowWithoutOverlapping) {
    Start(GetParam());
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);  // the banner is up
    ExpectSound(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneLayoutAt,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{360, 640},
                                           Point2{540, 1170}, Point2{540, 1200}, Point2{1440, 3200},
                                           Point2{768, 1024}, Point2{1024, 768}, Point2{1280, 720},
                                           Point2{1920, 1080}, Point2{320, 480}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST_F(MainSceneLayout, AWindowResizedWhileRunningLaysOutAnew) {
    Start({540, 960});
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    for (Point2 size : {Point2{1280, 720}, Point2{540, 1170}, Point2{1920, 1080}}) {
        driver->GetEngine().SetScreenSize(size);
        driver->RunFrames(2);
        ExpectSound(size);
    }
}

}  // namespace
}  // namespace quorvel
