/*
 * Runs the placements through a cycle of loading, ready and, for the full-screen ones, showing.
 * Public calls change the state, build views and queue callbacks; Advance, run by the layer each
 * frame, counts the timers down and delivers the queue, so listeners are never called from inside
 * Show or Initialize. The showing and the banner flag are kept apart from the views, which lets
 * EnsureLayer rebuild the views from them after a scene reload. Advance asks for another frame
 * only while a timer runs or a callback waits.
 */
#include "services/HouseAdvertisingService.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PlacementId.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace quorvel {

// The service's frame: drives the service in unscaled time.
class HouseAdsLayer : public Component {
public:
    explicit HouseAdsLayer(HouseAdvertisingService& service) : service_(service) {}

protected:
    void Update() override { service_.Advance(Time::UnscaledDeltaTime()); }

private:
    HouseAdvertisingService& service_;
};

namespace {

constexpr float BannerFontSize = 44.0f;

// Rounds up, so 4.2 seconds left reads 5 and the number never shows 0 while time remains.
std::string Countdown(const char* prefix, float secondsLeft) {
    return std::string(prefix) + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

}  // namespace

// Nothing loads yet: loadingLeft starts empty and Initialize begins the first wait.
HouseAdvertisingService::HouseAdvertisingService(HouseAdsSettings settings)
    : settings_(std::move(settings)),
      placements_{{PlacementId::Video, Kind::Interstitial, false, {}},
                  {PlacementId::RewardedVideo, Kind::Rewarded, false, {}},
                  {PlacementId::Banner, Kind::Banner, false, {}}} {}

HouseAdvertisingService::~HouseAdvertisingService() {
    // The layer's component calls back into this service.
    if (layer_) ViewObject::DestroyImmediate(*layer_);
}

// Null for an unknown id. The pointer stays valid because placements_ gets its three entries in
// the constructor and is not resized afterwards.
HouseAdvertisingService::Placement* HouseAdvertisingService::Find(const std::string& id) {
    auto it = std::find_if(placements_.begin(), placements_.end(),
                           [&id](const Placement& p) { return p.id == id; });
    return it == placements_.end() ? nullptr : &*it;
}

const HouseAdvertisingService::Placement* HouseAdvertisingService::Find(
    const std::string& id) const {
    return const_cast<HouseAdvertisingService*>(this)->Find(id);
}

void HouseAdvertisingService::SetBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    if (banner_) BuildBanner();
}

// May be called again: a ready placement is announced once more, a loading one keeps its remaining
// time, and one on show is left alone, since CloseCard starts its next wait.
void HouseAdvertisingService::Initialize(const std::string&, bool, bool) {
    EnsureLayer();
    for (Placement& placement : placements_) {
        bool inShow = showing_ && showing_->placementId == placement.id;
        if (placement.ready) {
            // Listeners that came after the first announcement (a rebuilt scene) hear it too.
            std::string id = placement.id;
            Post([this, id] { NotifyReady(id); });
        } else if (!placement.loadingLeft && !inShow) {
            StartLoading(placement);
        }
    }
}

bool HouseAdvertisingService::IsReady(const std::string& placementId) const {
    const Placement* placement = Find(placementId);
    if (!placement || !placement->ready) return false;
    // One full-screen showing at a time.
    return placement->kind == Kind::Banner || !showing_;
}

void HouseAdvertisingService::Show(const std::string& placementId) {
    Placement* placement = Find(placementId);
    if (!placement || placement->kind == Kind::Banner) {
        Fail(placementId, "Advertising: no full-screen placement " + placementId);
        return;
    }
    if (!IsReady(placementId)) {
        Fail(placementId, "Advertising: placement " + placementId + " is not ready");
        return;
    }
    // Cleared at once, so the placement cannot be shown again until CloseCard has started a new
    // wait and that has run out.
    placement->ready = false;
    float seconds = placement->kind == Kind::Interstitial ? settings_.interstitialCountdownSeconds
                                                          : settings_.rewardedSeconds;
    // The card number is stored with the showing, so a rebuild after a scene reload picks by the
    // same number instead of moving on to the next card.
    showing_ = Showing{placementId, placement->kind, std::max(seconds, 0.0f), nextCard_++};
    Post([this, placementId] { NotifyStart(placementId); });
    EnsureLayer();
    BuildCard();
}

void HouseAdvertisingService::ShowBanner(const std::string& placementId) {
    const Placement* placement = Find(placementId);
    if (!placement || placement->kind != Kind::Banner || !placement->ready) {
        std::string message = "Advertising: banner " + placementId + " is not ready";
        Post([this, message] { NotifyError(message); });
        return;
    }
    // Set first, so that EnsureLayer, now or after a scene reload, knows the banner is wanted.
    bannerShown_ = true;
    EnsureLayer();
    BuildBanner();
}

// The timer moves only in Advance, so a frame is requested to get it going.
void HouseAdvertisingService::StartLoading(Placement& placement) {
    placement.ready = false;
    placement.loadingLeft = settings_.readyDelaySeconds;
    if (Engine::HasCurrent()) Engine::Current().RequestFrame();
}

// Queues a callback for a later delivery in Advance. That needs the layer, so it is built here if
// absent; without an engine the callback waits in the queue.
void HouseAdvertisingService::Post(std::function<void()> callback) {
    pending_.push_back(std::move(callback));
    EnsureLayer();
    if (Engine::HasCurrent()) Engine::Current().RequestFrame();
}

void HouseAdvertisingService::Fail(const std::string& placementId, const std::string& message) {
    Post([this, message] { NotifyError(message); });
    Post([this, placementId] { NotifyFinish(placementId, ShowResult::Failed); });
}

// Timers come before delivery, so a placement that becomes ready in this step is announced in the
// same step. With a delay of 1.5 and steps of 0.5, the third step leaves 0 and makes it ready.
void HouseAdvertisingService::Advance(float unscaledSeconds) {
    for (Placement& placement : placements_) {
        if (!placement.loadingLeft) continue;
        *placement.loadingLeft -= unscaledSeconds;
        if (*placement.loadingLeft > 0.0f) continue;
        placement.loadingLeft.reset();
        placement.ready = true;
        std::string id = placement.id;
        Post([this, id] { NotifyReady(id); });
    }
    if (showing_ && showing_->secondsLeft > 0.0f) {
        // Clamped to 0, so the last step still refreshes the card and later steps skip this block.
        showing_->secondsLeft = std::max(0.0f, showing_->secondsLeft - unscaledSeconds);
        RefreshCard();
    }

    // Only what was posted before this delivery: a listener that reacts to an error by
    // showing again hears back next frame instead of spinning here.
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    for (auto& callback : due) callback();

    bool loading = std::any_of(placements_.begin(), placements_.end(),
                               [](const Placement& p) { return p.loadingLeft.has_value(); });
    bool counting = showing_ && showing_->secondsLeft > 0.0f;
    // When all is idle no frame is requested here; Post and StartLoading ask for the next one.
    if (loading || counting || !pending_.empty()) Engine::Current().RequestFrame();
}

void HouseAdvertisingService::EnsureLayer() {
    if (layer_ || !Engine::HasCurrent()) return;
    ViewObject& layer =
        Scene::Layer(SceneLayer::Advertising).CreateChild(LayerName, LayoutRect::Stretch());
    layer.AddComponent<HouseAdsLayer>(*this);
    // layer_ must be set before the two builds below, which return at once without it.
    layer_ = layer;
    if (bannerShown_) BuildBanner();
    if (showing_) BuildCard();
}

void HouseAdvertisingService::BuildCard() {
    if (!layer_ || !showing_) return;
    if (card_) ViewObject::DestroyImmediate(card_->Object());
    HouseAdCard card;
    // The cards in turn, passing over those whose feature the scene does not show.
    std::vector<const HouseAdCard*> shown;
    for (const HouseAdCard& candidate : settings_.cards)
        if (candidate.sceneObject.empty() || Scene::Find(candidate.sceneObject))
            shown.push_back(&candidate);
    // With three cards shown, number 4 gives 4 % 3 = 1, the second card. With none, a default card
    // without texts is used, and the countdown and close control still work.
    if (!shown.empty()) card = *shown[showing_->card % shown.size()];
    card_ = AdsCardView::Create(*layer_, settings_, card, [this] { CloseCard(); });
    RefreshCard();
}

// Called on each countdown step and after each build, so a rebuilt card starts with the right text
// and close state.
void HouseAdvertisingService::RefreshCard() {
    if (!card_ || !showing_) return;
    float left = showing_->secondsLeft;
    if (showing_->kind == Kind::Interstitial) {
        card_->SetCountdown(left > 0.0f ? Countdown("Close in ", left) : "");
        card_->SetClosable(left <= 0.0f);
    } else {
        card_->SetCountdown(left > 0.0f ? Countdown("Reward in ", left) : "Reward earned");
        card_->SetClosable(true);
    }
}

void HouseAdvertisingService::CloseCard() {
    if (!showing_) return;
    // The close control is hidden until then; this guards a tap queued before it hid.
    if (showing_->kind == Kind::Interstitial && showing_->secondsLeft > 0.0f) return;
    // Copied out because the reset below destroys the showing, while the id is still needed for
    // the new wait and the callback.
    std::string placementId = showing_->placementId;
    ShowResult result = showing_->secondsLeft > 0.0f ? ShowResult::Skipped : ShowResult::Finished;
    showing_.reset();
    // Destroy rather than DestroyImmediate: this runs from the click handler of a button on this
    // very card.
    if (card_) ViewObject::Destroy(card_->Object());
    card_.Reset();
    if (Placement* placement = Find(placementId)) StartLoading(*placement);
    Post([this, placementId, result] { NotifyFinish(placementId, result); });
}

void HouseAdvertisingService::BuildBanner() {
    if (!layer_) return;
    if (banner_) ViewObject::DestroyImmediate(*banner_);
    // One value sets both anchors and pivot: 1 hangs the strip from the top edge, 0 stands it on
    // the bottom edge.
    float edge = bannerPosition_ == BannerPosition::TopCenter ? 1.0f : 0.0f;
    LayoutRect rect;
    rect.anchorMin = {0.0f, edge};
    rect.anchorMax = {1.0f, edge};
    rect.pivot = {0.5f, edge};
    rect.sizeDelta = {0.0f, settings_.bannerHeight};
    // The scene's banner layer when it has one; else under any card of the service's own.
    ViewObject& bannerLayer = Scene::Layer(SceneLayer::Banner);
    const bool ownLayer = &bannerLayer == &Engine::Current().Canvas();
    ViewObject& banner = (ownLayer ? *layer_ : bannerLayer).CreateChild(BannerName, rect);
    if (ownLayer) banner.SetSiblingIndex(0);
    banner.AddComponent<Image>().color = settings_.bannerColor;
    // A frame in the advertisements' accent, which nothing of the game wears, and the tag at its
    // start: the strip reads as an advertisement, never as the title of the mode under it.
    ViewObject& frame = banner.CreateChild("AdsBannerFrame", LayoutRect::Stretch({8, 8}, {8, 8}));
    Image& outline = frame.AddComponent<Image>();
    outline.shape = ShapeKind::RoundedRectangleRing;
    outline.cornerRadius = 20.0f;
    outline.thickness = 4.0f;
    outline.color = settings_.accentColor;
    outline.raycastTarget = false;
    ViewObject& mark = banner.CreateChild(
        BannerMarkName, LayoutRect::Point({0.0f, 0.5f}, {84.0f, 0.0f}, {104.0f, 64.0f}));
    Image& plate = mark.AddComponent<Image>();
    plate.shape = ShapeKind::RoundedRectangle;
    plate.cornerRadius = 14.0f;
    plate.color = settings_.accentColor;
    plate.raycastTarget = false;
    Text& markText = mark.AddComponent<Text>();
    markText.text = "Ad";
    markText.fontSize = BannerFontSize;
    markText.color = settings_.bannerColor;
    // What it advertises, as a line of an advertisement's text rather than a heading.
    ViewObject& line = banner.CreateChild("AdsBannerText", LayoutRect::Stretch({160, 0}, {40, 0}));
    Text& text = line.AddComponent<Text>();
    text.fontSize = BannerFontSize;
    text.color = settings_.textColor;
    text.align = TextAlign::Left;
    // Only the first card's title is used, whichever card was shown last; without cards no text is
    // set.
    if (!settings_.cards.empty()) text.text = "Try " + settings_.cards.front().title;
    banner_ = banner;
}

}  // namespace quorvel
