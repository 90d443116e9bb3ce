#pragma once
// Shows what is still due on an item's price, with the coin or the advertisement icon, and
// follows every change of the progress record (a watched advertisement lowers the amount).

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "themes/Price.h"

namespace quorvel {

class PriceLabel : public Component {
public:
    Ref<Text> priceText;
    Ref<ViewObject> coinIcon;
    Ref<ViewObject> adsIcon;

    const std::string& Item() const { return item; }
    const quorvel::Price& Price() const { return price; }

    void SetPrice(const std::string& item, quorvel::Price price);
    void UpdatePrice();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string item;
    quorvel::Price price;
    Subscription progressUpdate;
};

}  // namespace quorvel
