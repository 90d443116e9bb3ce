/*
 * Checks that an advertising service passes its reports on to registered listeners in the order
 * they were added, and stops calling a listener once it is removed or destroyed. The tests drive a
 * fake service by hand and compare the lines its listeners write into a common log. The last test
 * covers the shared instance: what it is with nothing installed, after an install and after
 * clearing.
 */
#include "engine/AdvertisingService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeAdvertisingService.h"
#include "backends/headless/HeadlessDriver.h"

namespace quorvel {
namespace {

// Several listeners write into one log, so it shows the order between them as well. The log is
// held by reference and must outlive the listener.
struct Heard : AdvertisingListener {
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onReady;
    Heard(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnAdsReady(const std::string& id) override {
        log.push_back(name + " ready " + id);
        if (onReady) onReady();
    }
    void OnAdsDidError(const std::string& m) override { log.push_back(name + " error " + m); }
    void OnAdsDidStart(const std::string& id) override { log.push_back(name + " start " + id); }
    // The result is logged as its number, so the expected lines depend on the enum's values:
    // Skipped reads 1, Finished reads 2.
    void OnAdsDidFinish(const std::string& id, ShowResult r) override {
        log.push_back(name + " finish " + id + " " + std::to_string(static_cast<int>(r)));
    }
};

// A listener that is a component, like the scene's unlock controls.
class ListenerComponent : public Component, public Heard {
public:
    using Heard::Heard;
};

TEST(AdvertisingService, EveryCallbackReachesEveryListenerOnce) {
    FakeAdvertisingService ads;
    std::vector<std::string> log;
    Heard a(log, "a"), b(log, "b");
    ads.AddListener(a);
    ads.AddListener(b);
    // Adding a listener again must change nothing, or one report would reach it twice.
    ads.AddListener(a);
    EXPECT_EQ(ads.ListenerCount(), 2u);
    ads.ReportReady("P");
    ads.ReportError("oops");
    ads.ReportStart("P");
    ads.ReportFinish("P", ShowResult::Skipped);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a ready P", "b ready P", "a error oops", "b error oops",
                                        "a start P", "b start P", "a finish P 1", "b finish P 1"}));
    log.clear();
    ads.RemoveListener(a);
    ads.ReportFinish("P", ShowResult::Finished);
    EXPECT_EQ(log, (std::vector<std::string>{"b finish P 2"}));
}

TEST(AdvertisingService, DestroyedComponentListenerIsNeverCalled) {
    std::vector<std::string> log;
    HeadlessDriver driver;
    FakeAdvertisingService ads;
    ViewObject& object = driver.GetEngine().Canvas().CreateChild("Listener");
    auto& listener = object.AddComponent<ListenerComponent>(log, "c");
    ads.AddListener(listener);  // and never removed, as the ads controller does
    ViewObject::DestroyImmediate(object);
    EXPECT_EQ(ads.ListenerCount(), 0u);
    ads.ReportReady("P");
    EXPECT_TRUE(log.empty());
}

TEST(AdvertisingService, ListenerRemovedDuringACallbackIsNotCalledAfterwards) {
    FakeAdvertisingService ads;
    std::vector<std::string> log;
    Heard a(log, "a"), b(log, "b");
    // The removal happens while the service is still going through its listeners: a comes first,
    // and b must drop out of the round already under way.
    a.onReady = [&] { ads.RemoveListener(b); };
    ads.AddListener(a);
    ads.AddListener(b);
    ads.ReportReady("P");
    EXPECT_EQ(log, (std::vector<std::string>{"a ready P"}));
}

TEST(AdvertisingService, WithoutAnInstalledServiceTheDeviceHasNoAdvertising) {
    AdvertisingService::Install(nullptr);
    AdvertisingService& ads = AdvertisingService::Instance();
    EXPECT_FALSE(ads.IsSupported());
    ads.Initialize("id", false, false);
    EXPECT_FALSE(ads.IsReady("Rewarded_Android"));

    auto fake = std::make_unique<FakeAdvertisingService>();
    // Taken before the move below, which leaves fake empty.
    FakeAdvertisingService* installed = fake.get();
    AdvertisingService::Install(std::move(fake));
    EXPECT_EQ(&AdvertisingService::Instance(), installed);
    AdvertisingService::Install(nullptr);
    EXPECT_FALSE(AdvertisingService::Instance().IsSupported());
}

}  // namespace
}  // namespace quorvel
