#include "shell/PriceLabel.h"

#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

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
    if (priceText) priceText->text = std::to_string(AmountDue(item, price));
    if (coinIcon) coinIcon->SetActive(price.type == PriceType::Coins);
    if (adsIcon) adsIcon->SetActive(price.type == PriceType::Ads);
}

}  // namespace quorvel
