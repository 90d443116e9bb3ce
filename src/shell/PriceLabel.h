#pragma once
// Shows what is still due on an item's price, with the coin or the advertisement icon, and
// follows every change of the progress record (a watched advertisement lowers the amount, a
// coin won changes the balance the sentence quotes).

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "themes/Price.h"

namespace quorvel {

// What unlocks an item, in words: "Watch 2 ads to unlock", "150 coins to unlock · you have 40".
std::string UnlockSentence(Price price, int due, int balance);

class PriceLabel : public Component {
public:
    Ref<Text> priceText;
    Ref<ViewObject> coinIcon;
    Ref<ViewObject> adsIcon;
    // Optional: UnlockSentence, kept up to date.
    Ref<Text> sentence;
    // Optional: the row that holds the amount and the icons. The amount's rectangle is made as
    // wide as its figures, so the row centres the amount and its icon as one group.
    Ref<HorizontalLayoutGroup> row;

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
