#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/content/ShopItems.h"
#include "game/save/ShopData.h"

namespace game {

class GameController;
class ShopPreviewWindow;
class ShopWindow;
class UiController;
struct ShopCatalogue;

// The shop: owns the live shop record, decides what the player owns and which item is applied
// on each page, shows items on the level while they are previewed, unlocks them after enough
// rewarded advertisements, writes "/shop.dat" and reports to analytics. The windows show its
// state and forward taps to it.
class BackgroundController;

class ShopController : public engine::Component {
public:
    static constexpr const char* PL_SHOP_ENTRY = "get_shop_entry";
    using ItemList = std::list<AbstractItemData*>;

    // The single instance; found in the active scene when none is known; Init runs first.
    static ShopController* Instance();

    engine::Signal<AbstractItemData&> ItemApplied;

    engine::Handle<ShopWindow> _shopWindow;
    // Where a chosen background shows.
    engine::Handle<BackgroundController> _background;
    // The level that shows the chosen board and what the reports tell of the game.
    GameController* _game = nullptr;
    // The window manager, which thaws the level when the shop closes.
    UiController* _windows = nullptr;
    engine::Handle<ShopPreviewWindow> _previewWindow;
    std::vector<ShopPage> _pages;
    // Owns the items _pages lists.
    std::shared_ptr<const ShopCatalogue> _catalogue;

    ShopController();
    ~ShopController() override;

    AbstractItemData* PreviewingItem() const;
    AbstractItemData* SelectedItem(Page page);
    bool IsBought(const AbstractItemData& item);
    const ItemList& GetPageItems(Page page);
    int32_t GetItemAdsCounter(const AbstractItemData& item);

    void PreviewItem(AbstractItemData& item);
    void PreviewNextItem(bool next);
    void ResetPreview();
    void ApplyAndSaveItem(AbstractItemData& item);
    // One rewarded advertisement toward the item; context "main" (a tile) or "view" (a preview).
    void PurchaseItem(AbstractItemData& item, const std::string& context);

    void OpenShop();
    void ShowShopWindow();
    void CloseShop();
    // Closes the topmost of the pack overlay, the preview and the shop window, as its own
    // close control does; false when none is open.
    bool OnBackKey();

    void ReportEvent(const std::string& action, const std::string& category,
                     const std::string& itemId, int32_t progress, const std::string& reason);

    // The live record (after Init).
    ShopData& data();

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    void SelectItem(AbstractItemData* item);
    void ApplyItem(AbstractItemData& item);
    void SaveShopData();
    void OnRewardReceived(AbstractItemData& item, const std::string& context);
    void ReceiveItem(AbstractItemData& item);
    void CheckIfFullSetApplied();
    void CheckIfFullSetBought();
    void ShowPreviewWindow();
    std::string SelectedId(Page page);
    void SetSelected(Page page, const std::string& id);

    static ShopController* _instance;
    bool _initialized = false;
    std::optional<ShopData> _data;
    std::map<Page, ItemList> _pagesDictionary;
    ItemList* _previewList = nullptr;  // the page list the cursor is in; null: no cursor
    ItemList::iterator _previewItem;
};

}  // namespace game
