/*
 * Picks the button's look from the shop's records: the counter shows only while the item is
 * unbought, needs several advertisements and has some left, so one of three reads "1/3". Without a
 * shop the look stays as it was.
 */
#include "game/shop/ShopAdButton.h"

#include "game/shop/ShopController.h"

namespace game {

void ShopAdButton::UpdateAdCounter(const AbstractItemData& item) {
    ShopController* shop = ShopController::Instance();
    if (!shop) return;
    const int32_t needed = item.AdsToReceive();
    if (!shop->IsBought(item) && needed > 1) {
        const int32_t watched = shop->GetItemAdsCounter(item);
        if (watched < needed) {
            ToggleAdCounter(true);
            if (engine::RichLabel* label = _adCounter.Get())
                label->text = std::to_string(watched) + "/" + std::to_string(needed);
            return;
        }
    }
    ToggleAdCounter(false);
}

void ShopAdButton::ToggleAdCounter(bool state) {
    if (engine::GameObject* go = _multipleAds.Get()) go->SetActive(state);
    if (engine::GameObject* go = _oneAd.Get()) go->SetActive(!state);
}

}  // namespace game
