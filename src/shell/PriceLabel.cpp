#include "shell/PriceLabel.h"

#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

namespace {

// Figures of the bold sans the back ends draw with are a little over half an em wide; the row
// needs no more precision than that to look centred.
constexpr float FigureWidth = 0.62f;

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string UnlockSentence(quorvel::Price price, int due, int balance) {
    if (price.type == PriceType::Ads) return "Watch " + Count(due, "ad", "ads") + " to unlock";
    return Count(due, "coin", "coins") + " to unlock \u00b7 you have " + std::to_string(balance);
}

void PriceLabel::Awake() {
    progressUpdate = UserProgress::Current().ProgressUpdate().Subscribe([this] { UpdatePrice(); });
}

void PriceLabel::OnDestroy() {
    progressUpdate.Reset();
}

void PriceLabel::SetPrice(const std::string& newItem, quorvel::Price newPrice) {
    item = newItem;
    price = newPrice;
    UpdatePrice();
}

void PriceLabel::UpdatePrice() {
    const int due = AmountDue(item, price);
    if (priceText) priceText->text = std::to_string(due);
    if (coinIcon) coinIcon->SetActive(price.type == PriceType::Coins);
    if (adsIcon) adsIcon->SetActive(price.type == PriceType::Ads);
    if (sentence) sentence->text = UnlockSentence(price, due, UserProgress::Current().Coins());
    if (row && priceText) {
        priceText->Object().Rect().sizeDelta.x =
            static_cast<float>(priceText->text.size()) * FigureWidth * priceText->fontSize;
        row->Apply();
    }
}

}  // namespace quorvel
