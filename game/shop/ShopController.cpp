/*
 * Turns taps, previews and finished videos into changes of the shop record, of the level's look
 * and of the open window. Init has to run before the record or the page lists are used;
 * Instance(), data() and GetPageItems() see to it, whichever is called first. SelectItem shows an
 * item on the level without recording it, ApplyItem records it without showing it, and
 * ApplyAndSaveItem chains both with the save and the closing. An unlock goes from PurchaseItem
 * through the reward callback to OnRewardReceived, which counts the video and, at the needed
 * number, hands the item to ReceiveItem.
 */
#include "game/shop/ShopController.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/content/ShopCatalogue.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/presentation/BackgroundController.h"
#include "game/save/SaveController.h"
#include "game/shop/ShopPackPreviewWindow.h"
#include "game/shop/ShopPreviewWindow.h"
#include "game/shop/ShopWindow.h"
#include "game/ui/UiController.h"

namespace game {

namespace {

// Null for a null item as well as for a background or a board, so callers need a single check.
SetItemData* AsSet(AbstractItemData* item) {
    return dynamic_cast<SetItemData*>(item);
}

// A pack has no look of its own: SelectItem and ApplyItem both pass over it.
bool IsPack(AbstractItemData* item) {
    const SetItemData* set = AsSet(item);
    return set && !set->IsSimple();
}

}  // namespace

ShopController* ShopController::_instance = nullptr;

ShopController::ShopController() {
    _instance = this;
}

// The pointer is cleared only while it still points here, so destroying an old controller after a
// new one has registered does not lose the new one.
ShopController::~ShopController() {
    if (_instance == this) _instance = nullptr;
}

// May return null, when there is no active scene or no controller in it. Callers that come before
// Start still get a loaded record.
ShopController* ShopController::Instance() {
    if (!_instance)
        if (engine::Scene* scene = engine::Scene::Active()) {
            std::vector<engine::GameObject*> roots;
            scene->GetRootObjects(roots);
            for (engine::GameObject* root : roots)
                if (auto* c = root->GetComponentInChildren<ShopController>(true)) {
                    _instance = c;
                    break;
                }
        }
    if (_instance && !_instance->_initialized) _instance->Init();
    return _instance;
}

void ShopController::Awake() {
    _instance = this;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void ShopController::Init() {
    // A record that is already loaded stays. Without a save controller, or when it has nothing to
    // give, the shop starts from a default record.
    if (!_data) {
        if (SaveController* saves = SaveController::instance) _data = saves->LoadShopData();
        if (!_data) _data.emplace();
    }
    _pagesDictionary.clear();
    for (const ShopPage& page : _pages) {
        ItemList& list = _pagesDictionary[page.page];
        list.clear();
        for (AbstractItemData* item : page.itemsData)
            list.push_back(item);
    }
    // Set last, so nothing above may call data() or GetPageItems(): they would enter Init again.
    _initialized = true;
}

// Shows the recorded choice of each page, and gives a page without a valid one its first item. The
// set comes last, so the look of a simple set replaces the background and board shown before it.
void ShopController::Start() {
    if (!_initialized) Init();
    // Applying waits until the loop has read the three pages. ApplyItem also rewrites the set
    // entry, and a simple set rewrites those of the board and the background, which would change
    // what later turns of the loop find.
    std::vector<AbstractItemData*> toApply;
    for (Page page : {Page::Background, Page::Board, Page::Set}) {
        AbstractItemData* item = SelectedItem(page);
        if (!item) {
            const ItemList& list = GetPageItems(page);
            if (list.empty()) continue;
            item = list.front();
            toApply.push_back(item);
        }
        SelectItem(item);
    }
    for (AbstractItemData* item : toApply)
        ApplyItem(*item);
    SaveShopData();
}

// Hands out the live record; a change made through it reaches the disk only with the next
// SaveShopData.
ShopData& ShopController::data() {
    if (!_initialized) Init();
    return *_data;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::string ShopController::SelectedId(Page page) {
    const std::string* id = data().SelectedItems().Find(page);
    return id ? *id : std::string();
}

void ShopController::SetSelected(Page page, const std::string& id) {
    data().SelectedItems().Set(page, id);
}

// Null both when no choice is recorded and when the recorded id is no longer in the page's list,
// so callers treat a vanished item like a missing choice.
AbstractItemData* ShopController::SelectedItem(Page page) {
    const std::string* id = data().SelectedItems().Find(page);
    if (!id) return nullptr;
    for (AbstractItemData* item : GetPageItems(page))
        if (item->ItemId() == *id) return item;
    return nullptr;
}

// Items marked as bought beforehand count as owned without an entry in the record.
bool ShopController::IsBought(const AbstractItemData& item) {
    return item.PreBought() || data().BoughtItems().Contains(item.ItemId());
}

// A page the catalogue does not list gets an empty list here. Map entries stay in place when
// others are added, so the reference, and the preview's pointer to a list, remain valid.
const ShopController::ItemList& ShopController::GetPageItems(Page page) {
    if (!_initialized) Init();
    return _pagesDictionary[page];
}

// Reading also writes: an id not counted yet gets a zero entry, so the Find below cannot fail, and
// the next save stores that entry.
int32_t ShopController::GetItemAdsCounter(const AbstractItemData& item) {
    auto& watched = data().ItemAdsWatched();
    const std::string id = item.ItemId();
    if (!watched.ContainsKey(id)) watched.Add(id, 0);
    return *watched.Find(id);
}

// Needs a cursor set by PreviewItem. The cursor is not cleared when the preview closes, so it then
// still names the last previewed item.
AbstractItemData* ShopController::PreviewingItem() const {
    if (!_previewList) {
        engine::Log::Error("Shop NullReferenceException: Preview item is null");
        return nullptr;
    }
    return *_previewItem;
}

// ---------------------------------------------------------------------------------------------
// Showing and recording

void ShopController::SelectItem(AbstractItemData* item) {
    // Without a level nothing is shown, not even a background.
    LevelController* level = _game ? _game->levelController : nullptr;
    if (!item || !level) return;
    if (auto* bg = dynamic_cast<BackgroundItemData*>(item)) {
        if (BackgroundController* background = _background.Get())
            background->SetBackground(bg->BackgroundSprite());
    } else if (auto* board = dynamic_cast<BoardItemData*>(item)) {
        level->SetBoard(board->FloorTexture(), board->FloorColor(), board->BordersColor());
    } else if (SetItemData* set = AsSet(item); set && set->IsSimple()) {
        // A simple set shows the first of its backgrounds and of its boards. If it lacks one kind,
        // that half of the level keeps its present look.
        if (!set->BackgroundItems().empty()) SelectItem(set->BackgroundItems().front());
        if (!set->BoardItems().empty()) SelectItem(set->BoardItems().front());
    }
}

void ShopController::ApplyItem(AbstractItemData& item) {
    SetItemData* set = AsSet(&item);
    if (set && !set->IsSimple()) return;
    if (set) {
        if (!set->BoardItems().empty())
            SetSelected(Page::Board, set->BoardItems().front()->ItemId());
        if (!set->BackgroundItems().empty())
            SetSelected(Page::Background, set->BackgroundItems().front()->ItemId());
    }
    SetSelected(item.ItemType(), item.ItemId());
    // The check reads the entries just written, so it has to follow them. It also comes before the
    // signal, so that listeners find the final set entry.
    CheckIfFullSetApplied();
    ItemApplied.Invoke(item);
}

// Keeps the set entry in step with the single choices. With background b1 and board f1 chosen, a
// simple set of b1 and f1 is marked, even if the player picked the two one by one; changing to b2
// clears the mark unless another set fits. The first match in page order wins, and sets without a
// background or a board are passed over.
void ShopController::CheckIfFullSetApplied() {
    const std::string background = SelectedId(Page::Background), board = SelectedId(Page::Board);
    for (AbstractItemData* item : GetPageItems(Page::Set)) {
        SetItemData* set = AsSet(item);
        if (!set || !set->IsSimple() || set->BackgroundItems().empty() || set->BoardItems().empty())
            continue;
        if (set->BackgroundItems().front()->ItemId() == background &&
            set->BoardItems().front()->ItemId() == board) {
            SetSelected(Page::Set, set->ItemId());
            return;
        }
    }
    SetSelected(Page::Set, "");
}

void ShopController::SaveShopData() {
    if (SaveController* saves = SaveController::instance) saves->SaveShopData(data());
}

// For a pack the first two steps change nothing, but the record is still saved and the shop
// closed.
void ShopController::ApplyAndSaveItem(AbstractItemData& item) {
    SelectItem(&item);
    ApplyItem(item);
    SaveShopData();
    CloseShop();
}

// ---------------------------------------------------------------------------------------------
// Preview

void ShopController::PreviewItem(AbstractItemData& item) {
    ReportEvent("view", PageName(item.ItemType()), item.ItemId(), 0, "main");
    // Packs leave here before the cursor is touched, so the list PreviewNextItem walks starts on
    // an item that can be shown.
    if (SetItemData* set = AsSet(&item); set && set->SetType() == ShopSetType::MultipleSet) {
        if (ShopWindow* w = _shopWindow.Get()) w->ShowPackPreviewWindow(*set);
        return;
    }
    ItemList& list = _pagesDictionary[item.ItemType()];
    // The match is by address, not by id: the item has to be the very object the page lists, or
    // the cursor keeps its former place.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == &item) {
            _previewList = &list;
            _previewItem = it;
        }
    SelectItem(&item);
    ShowPreviewWindow();
}

// Walks the page's list as a ring. With items A, pack P and B and the cursor on A, next steps to
// P, passes over it and stops on B; next again runs off the end and returns to A.
void ShopController::PreviewNextItem(bool next) {
    if (!_previewList || _previewList->empty()) return;
    ItemList& list = *_previewList;
    // Packs are skipped; the list holds the item the preview started on, which is no pack
    // (packs open their own preview), so this ends.
    for (std::size_t steps = 0; steps <= list.size(); ++steps) {
        if (next) {
            if (++_previewItem == list.end()) _previewItem = list.begin();
        } else {
            // The end position holds no item, so going back from the first item jumps to the end
            // and then steps back once, onto the last item.
            if (_previewItem == list.begin()) _previewItem = list.end();
            --_previewItem;
        }
        if (!IsPack(*_previewItem)) break;
    }
    AbstractItemData* item = *_previewItem;
    SelectItem(item);
    ReportEvent("view", PageName(item->ItemType()), item->ItemId(), 0, "view");
}

// Puts the recorded choices back on the level after a preview. A page without a valid choice hands
// over null, which SelectItem ignores.
void ShopController::ResetPreview() {
    for (const ShopPage& page : _pages)
        SelectItem(SelectedItem(page.page));
}

// ---------------------------------------------------------------------------------------------
// Unlocking

void ShopController::PurchaseItem(AbstractItemData& item, const std::string& context) {
    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    if (!integration || !integration->AdsService) return;
    // The reward may come after the scene is gone: hold the items and check the controller.
    engine::Handle<ShopController> self(this);
    std::shared_ptr<const ShopCatalogue> keep = _catalogue;
    // A plain pointer into the catalogue, which the copied shared pointer keeps alive; an item
    // from elsewhere would not be protected.
    AbstractItemData* target = &item;
    integration->AdsService->ShowVideo(
        true, PL_SHOP_ENTRY,
        [self, keep, target, context] {
            if (ShopController* shop = self.Get()) shop->OnRewardReceived(*target, context);
        },
        false);
}

// Runs once per finished video. An item that needs 3 and has 1 goes to 2 and reports 67 percent;
// the next video makes it 3, reports 100 and unlocks it.
void ShopController::OnRewardReceived(AbstractItemData& item, const std::string& context) {
    const std::string id = item.ItemId();
    const char* page = PageName(item.ItemType());
    auto& watched = data().ItemAdsWatched();
    if (int32_t* count = watched.Find(id))
        watched.Set(id, engine::Mathf::AddSaturated(*count, 1));
    else
        watched.Add(id, 1);
    // The divisor is at least 1, so an item that needs no videos does not divide by zero. 1 of 8
    // gives 12.5 and is reported as 12, while 3 of 8 gives 37.5 and becomes 38.
    const double share =
        static_cast<double>(GetItemAdsCounter(item)) / std::max(item.AdsToReceive(), 1) * 100.0;
    // Halves go to the even neighbour.
    const auto progress = static_cast<int32_t>(std::nearbyint(share));
    ReportEvent("watch_ads", page, id, progress, context);
    if (*watched.Find(id) >= item.AdsToReceive()) {
        // The count goes before ReceiveItem, whose own saves would otherwise write the item as
        // bought and still counted.
        watched.Remove(id);
        ReportEvent("buy", page, id, 100, "ads");
        ReceiveItem(item);
    }
    // Saved also when videos are still missing, so a partly filled count survives a restart.
    SaveShopData();
    if (ShopWindow* w = _shopWindow.Get()) w->UpdateItemsAdCounter();
    if (ShopPreviewWindow* w = _previewWindow.Get()) w->UpdateAdsCounter(&item);
}

void ShopController::ReceiveItem(AbstractItemData& item) {
    StringHashSet& bought = data().BoughtItems();
    if (SetItemData* set = AsSet(&item)) {
        for (BackgroundItemData* bg : set->BackgroundItems())
            bought.Add(bg->ItemId());
        for (BoardItemData* board : set->BoardItems())
            bought.Add(board->ItemId());
        // Each inner set is received in full and applies itself on the way, which is why the pick
        // below has to come after this loop. A set must not contain itself, directly or through
        // others, or the calls would not end.
        for (SetItemData* inner : set->SetItems())
            ReceiveItem(*inner);
        if (!set->IsSimple()) {
            // Needs a list that is not empty; the callers test that first.
            const auto pick = [](const auto& list) {
                return list[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(list.size())))];
            };
            if (!set->SetItems().empty()) {
                // A pack of S1, S2 and S3 has applied them in turn by now; picking S2 here makes
                // it the final choice. A pack without inner sets picks a background and a board
                // independently.
                ApplyAndSaveItem(*pick(set->SetItems()));
            } else {
                if (!set->BackgroundItems().empty())
                    ApplyAndSaveItem(*pick(set->BackgroundItems()));
                if (!set->BoardItems().empty()) ApplyAndSaveItem(*pick(set->BoardItems()));
            }
        }
    }
    bought.Add(item.ItemId());
    engine::Log::Info(item.ItemId() + " has been bought");
    // Runs once the item itself is recorded, and before the save in the next call, so that sets
    // completed by this unlock are written too.
    CheckIfFullSetBought();
    // For a pack this leaves the choice picked above as it is.
    ApplyAndSaveItem(item);
}

// Repeats until a pass adds nothing, because a pack may stand before the sets it holds. With P
// (S1, S2) listed before S2, and S2 just completed, the first pass adds S2, the second adds P and
// the third ends the loop. Owned sets are skipped, so it comes to an end.
void ShopController::CheckIfFullSetBought() {
    for (bool changed = true; changed;) {
        changed = false;
        for (AbstractItemData* item : GetPageItems(Page::Set)) {
            SetItemData* set = AsSet(item);
            if (!set || IsBought(*set)) continue;
            bool all = true;
            for (BackgroundItemData* bg : set->BackgroundItems())
                all = all && IsBought(*bg);
            for (BoardItemData* board : set->BoardItems())
                all = all && IsBought(*board);
            for (SetItemData* inner : set->SetItems())
                all = all && IsBought(*inner);
            if (!all) continue;
            data().BoughtItems().Add(set->ItemId());
            engine::Log::Info(set->ItemId() + " has been auto bought");
            changed = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Windows and reports

void ShopController::OpenShop() {
    ShowShopWindow();
}

// The shop window and the preview take turns: this and ShowPreviewWindow each show one and hide
// the other.
void ShopController::ShowShopWindow() {
    if (ShopWindow* w = _shopWindow.Get()) w->Show();
    if (ShopPreviewWindow* w = _previewWindow.Get()) w->Hide();
}

void ShopController::ShowPreviewWindow() {
    if (ShopWindow* w = _shopWindow.Get()) w->Hide();
    if (ShopPreviewWindow* w = _previewWindow.Get()) w->Show();
}

// Goes from the top down. The pack overlay lies inside the shop window, so testing the window
// first would close the whole shop instead of just the overlay.
bool ShopController::OnBackKey() {
    ShopWindow* window = _shopWindow.Get();
    ShopPackPreviewWindow* pack = window ? window->_packPreviewWindow.Get() : nullptr;
    if (pack && pack->gameObject().activeSelf()) {
        pack->ClosePreviewWindow();
        return true;
    }
    if (ShopPreviewWindow* preview = _previewWindow.Get(); preview && preview->Opened()) {
        preview->OnBackButton();
        return true;
    }
    if (window && window->Opened()) {
        CloseShop();
        return true;
    }
    return false;
}

void ShopController::CloseShop() {
    ShopWindow* shop = _shopWindow.Get();
    ShopPreviewWindow* preview = _previewWindow.Get();
    // Unlocking a pack applies several items, each closing the shop: only the first close
    // thaws the level, so the window manager never resumes what it did not pause.
    const bool open = (shop && shop->Opened()) || (preview && preview->Opened());
    // The windows are hidden after this test, since it depends on whether they were still open.
    if (open && _windows) _windows->CloseShop();
    if (shop) shop->Hide();
    if (preview) preview->Hide();
}

// Progress is a percentage: 0 for views and applies, 67 after two of three videos, 100 for a
// purchase. The level, its time and the fire number are read at the moment of the call.
void ShopController::ReportEvent(const std::string& action, const std::string& category,
                                 const std::string& itemId, int32_t progress,
                                 const std::string& reason) {
    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    if (!integration || !integration->AnalyticsService || !_game) return;
    integration->AnalyticsService->ShopEvent(action, category, itemId, "0", progress, reason,
                                             _game->level(), _game->TimeOnLevel(),
                                             _game->gameData.fireNumber);
}

}  // namespace game
