#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/ItemData.h"
#include "game/ui/RewardWindowParts.h"
#include "game/ui/Window.h"

namespace game {

class EventsController;
class ItemController;
class LocalizedItem;

// Offers more of a booster for a rewarded advertisement when the player asks for some (an
// empty booster tapped, or its add button). Watching to the end adds them and closes the
// window; otherwise it stays until the player closes it. The level is not paused under it,
// but the player's input is off.
class GetItemWindow : public Window {
public:
    static constexpr float kBackdropFade = 0.3f;
    static constexpr float kPanelGrow = 0.4f;
    static inline const std::string BOMB_INFO_KEY = "GET_ITEM_WINDOW_BOMB_INFO";
    static inline const std::string HEART_INFO_KEY = "GET_ITEM_WINDOW_HEART_INFO";
    static inline const std::string BOMB_NAME_KEY = "BOMBS";
    static inline const std::string HEART_NAME_KEY = "HEARTS";

    engine::Handle<engine::Image> background;
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::RichLabel> countText;  // "x1" on the icon
    // The booster's name and what it does, by kind.
    engine::Handle<LocalizedItem> nameText;
    engine::Handle<LocalizedItem> infoText;
    BoosterIcons icons;

    EventsController* bus = nullptr;
    ItemController* items = nullptr;  // shows the advertisement and gives the boosters

    ItemData itemData;  // the offer

    void OnShow(const WindowShowArgs& args) override;
    void OnShow(const ItemData& item);
    void CloseWindow() override;
    void OnOkClick();
    void OnCloseClick() { CloseWindow(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnRewardGranted();

    float _backdropAlpha = 0.7f;  // the backdrop's alpha as the scene made it
};

}  // namespace game
