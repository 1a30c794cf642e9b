/*
 * Turns taps on one booster's HUD entry into the purchase or use event of its ItemData, and
 * redraws the count when that data changes. Awake wires the buttons and the marker; Init attaches
 * the data, and until then a tap can do no more than hide the marker.
 */
#include "game/ui/ItemPanel.h"

#include <string>

#include "game/gameplay/GameController.h"
#include "game/gameplay/ItemData.h"
#include "game/gameplay/LevelController.h"

namespace game {

namespace {
// Shuffles and the board's start animation hold the boosters back.
bool BoardIsBusy(const GameController* game) {
    const LevelController* lc = game ? game->levelController : nullptr;
    // With no game or no level controller the board counts as free.
    return lc && (lc->fireDisabled() || lc->startAnimationPlaying());
}
}  // namespace

void ItemPanel::Awake() {
    if (engine::Button* b = useButton.Get()) b->onClick.AddListener(this, [this] { OnUseClick(); });
    if (engine::Button* b = addButton.Get()) b->onClick.AddListener(this, [this] { OnAddClick(); });
    if (engine::GameObject* marker = notificationImage.Get()) {
        // The pulse is started once and loops without end; later calls only switch the object on
        // and off.
        marker->SetActive(false);
        engine::Tweens::Scale(marker->transform(), 1.2f, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
    }
}

void ItemPanel::Init(ItemData& data) {
    itemData = &data;
    // The listener covers later changes, so Init also draws the count already held.
    data.countChanged.AddListener(this, [this](int) { UpdateOnData(); });
    UpdateOnData();
}

void ItemPanel::UpdateOnData() {
    if (!itemData) return;
    if (engine::RichLabel* c = counter.Get()) c->text = std::to_string(itemData->count());
}

void ItemPanel::OnUseClick() {
    if (BoardIsBusy(game)) return;
    HideNotification();
    if (!itemData) return;
    if (itemData->count() <= 0)
        itemData->purchase.Invoke();
    else
        itemData->use.Invoke();
}

// Unlike OnUseClick, this does not ask whether the board is busy.
void ItemPanel::OnAddClick() {
    HideNotification();
    if (itemData) itemData->purchase.Invoke();
}

void ItemPanel::UpdateNotification(bool active) {
    if (active)
        ShowNotification();
    else
        HideNotification();
}

void ItemPanel::ShowNotification() {
    if (engine::GameObject* m = notificationImage.Get(); m && !m->activeSelf()) m->SetActive(true);
}

void ItemPanel::HideNotification() {
    if (engine::GameObject* m = notificationImage.Get(); m && m->activeSelf()) m->SetActive(false);
}

}  // namespace game
