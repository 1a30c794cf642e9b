#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
class ItemData;

// One booster in the HUD: its picture (a tap uses one, or asks for more when none is left),
// the count held, an add button, and an optional pulsing marker that draws the eye to it.
class ItemPanel : public engine::Component {
public:
    engine::Handle<engine::Button> useButton;
    engine::Handle<engine::Button> addButton;
    engine::Handle<engine::RichLabel> counter;
    engine::Handle<engine::GameObject> notificationImage;
    ItemData* itemData = nullptr;
    const GameController* game = nullptr;  // whose board holds the boosters back

    void Init(ItemData& data);
    void UpdateNotification(bool active);
    void ShowNotification();
    void HideNotification();

    void OnUseClick();
    void OnAddClick();

protected:
    void Awake() override;

private:
    void UpdateOnData();
};

}  // namespace game
