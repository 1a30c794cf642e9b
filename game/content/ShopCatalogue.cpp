/*
 * Turns the catalogue file into a ShopCatalogue in ordered passes: the text is bounded and parsed,
 * the pages' items are built, the sets' references are resolved to pointers, and the pages are
 * checked for being empty. The passes share an index from identifier to item and a list pairing
 * each set with its JSON entry, both needed only during the load. Faults inside an entry cost a
 * value or that entry, while a fault in the file's structure or a page left empty makes the whole
 * load return null. Lookup afterwards goes through the pages, not through the owning list.
 */
#include "game/content/ShopCatalogue.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

using json = nlohmann::json;

constexpr std::size_t kMaxCatalogueBytes = 1u << 20;
constexpr int kMaxCatalogueDepth = 8;
constexpr int kMaxAds = 100;

// What the passes share. The pointers in byId do not own: the items belong to the catalogue, and
// one is entered only after its entry was accepted.
struct Reader {
    std::string directory;
    std::unordered_map<std::string, AbstractItemData*> byId;

    void Fault(const std::string& entry, const std::string& what) const {
        engine::Log::Error(std::string("shop: ") + ShopCatalogue::kFileName + ": " + entry + ": " +
                           what);
    }

    // A picture path inside the content folder that names a file; empty otherwise.
    std::string Picture(const json& j, const char* key, const std::string& entry) const {
        // A missing key is silent because pictures are optional; a value that is present but
        // unusable is logged. Either way the result is empty and the item itself survives.
        auto it = j.find(key);
        if (it == j.end()) return {};
        if (!it->is_string()) {
            Fault(entry, std::string("\"") + key + "\" is not a path; no picture");
            return {};
        }
        const std::string path = it->get<std::string>();
        const std::filesystem::path p(path);
        bool inside = !path.empty() && p.is_relative();
        // Compares whole path components, so "a..b.png" passes, while "a/../b.png" is refused even
        // though it would resolve inside the folder.
        for (const auto& part : p)
            if (part == "..") inside = false;
        if (!inside) {
            Fault(entry, std::string("\"") + key + "\" \"" + path +
                             "\" is not a path inside the content folder; no picture");
            return {};
        }
        // With an error_code the check returns false on a filesystem error instead of throwing, so
        // such a path counts as naming no file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(directory) / p, ec)) {
            Fault(entry, std::string("\"") + key + "\" \"" + path + "\" names no file; no picture");
            return {};
        }
        // The path goes back as written, still relative to the content folder; the directory was
        // joined only for the check.
        return path;
    }

    void Color(const json& j, const char* key, const std::string& entry, engine::Color& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        // The type test must come first, since get<std::string>() throws on a value of another
        // type.
        if (!it->is_string() || !engine::Color::TryParseHex(it->get<std::string>(), out))
            Fault(entry, std::string("\"") + key + "\" is not a colour \"#RRGGBB\"; white kept");
    }

    // The fields every item has; false (logged) when the entry cannot be an item.
    bool Common(const json& j, std::size_t index, AbstractItemData& item) {
        // Faults name the entry by its zero-based place in its page's list until its identifier is
        // known.
        const std::string at = "entry " + std::to_string(index);
        if (!j.is_object()) {
            Fault(at, "not an object; skipped");
            return false;
        }
        auto id = j.find("id");
        if (id == j.end() || !id->is_string() || id->get<std::string>().empty()) {
            Fault(at, "no \"id\"; skipped");
            return false;
        }
        item._itemId = id->get<std::string>();
        // One index serves all three pages, so a board cannot reuse a background's identifier. The
        // first accepted entry keeps it; an entry skipped earlier never claimed it.
        if (byId.count(item._itemId)) {
            Fault(item._itemId, "the identifier is used before; skipped");
            return false;
        }
        const std::string& entry = item._itemId;
        if (auto it = j.find("name"); it != j.end() && it->is_string())
            item._itemName = it->get<std::string>();
        if (auto it = j.find("localizationKey"); it != j.end() && it->is_string())
            item._localizationKey = it->get<std::string>();
        if (auto it = j.find("ads"); it != j.end()) {
            // The range is tested at 64 bits, before the cast could cut a large number down to a
            // valid-looking one. 1 and 100 pass; 0, 101 and 2.5 are logged and leave the default
            // of 1.
            if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= kMaxAds)
                item._adsToReceive = static_cast<int32_t>(it->get<int64_t>());
            else
                Fault(entry, "\"ads\" is not a whole number from 1 to " + std::to_string(kMaxAds) +
                                 "; 1 kept");
        }
        if (auto it = j.find("preBought"); it != j.end() && it->is_boolean())
            item._preBought = it->get<bool>();
        item._itemShopImage = Picture(j, "tile", entry);
        item._previewInPack = Picture(j, "previewInPack", entry);
        return true;
    }

    // The items a set names under `key`, looked up once every page is read.
    template <class T>
    std::vector<T*> References(const json& j, const char* key, const std::string& entry) const {
        std::vector<T*> out;
        auto it = j.find(key);
        if (it == j.end()) return out;
        if (!it->is_array()) {
            Fault(entry, std::string("\"") + key + "\" is not a list; ignored");
            return out;
        }
        for (const json& ref : *it) {
            const std::string id = ref.is_string() ? ref.get<std::string>() : std::string();
            auto found = byId.find(id);
            // The cast also checks the kind: a board's identifier listed under "backgrounds" is
            // found in byId but casts to null, and is dropped like an unknown one. Order and
            // repeats in the list are kept.
            T* item = found == byId.end() ? nullptr : dynamic_cast<T*>(found->second);
            if (!item)
                Fault(entry, std::string("\"") + key + "\" names \"" + id +
                                 "\", which is no item of that kind; dropped");
            else
                out.push_back(item);
        }
        return out;
    }
};

bool ReadSetType(const Reader& r, const json& j, SetItemData& set) {
    auto it = j.find("setType");
    const std::string type = it != j.end() && it->is_string() ? it->get<std::string>() : "";
    // An empty type name counts as a simple set; only an unknown name rejects the entry.
    if (type == "SimpleSet" || type.empty())
        set._setType = ShopSetType::SimpleSet;
    else if (type == "MultipleSet")
        set._setType = ShopSetType::MultipleSet;
    else if (type == "SpecialOffer")
        set._setType = ShopSetType::SpecialOffer;
    else {
        r.Fault(set._itemId, "\"setType\" \"" + type + "\" is unknown; skipped");
        return false;
    }
    return true;
}

// The sets read so far, each with its entry, for their contents once every item is known.
using SetEntries = std::vector<std::pair<SetItemData*, const json*>>;

// The catalogue's file as a JSON object; false (logged) when there is none.
bool ReadCatalogueFile(const std::string& directory, json& root) {
    const std::string path = directory + "/" + ShopCatalogue::kFileName;
    std::string text, error;
    if (!engine::Storage::ReadFile(path, text, kMaxCatalogueBytes, error)) {
        engine::Log::Error("shop: " + error + "; the game has no shop");
        return false;
    }
    // Checked on the raw text, so the depth is bounded before the parser builds anything.
    if (!engine::IsJsonNestingWithin(text, kMaxCatalogueDepth)) {
        engine::Log::Error(std::string("shop: ") + ShopCatalogue::kFileName +
                           ": nests too deep; the game has no shop");
        return false;
    }
    // The false turns exceptions off: malformed text gives a discarded value, which the next test
    // catches.
    root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string("shop: ") + ShopCatalogue::kFileName +
                           ": not a JSON object; the game has no shop");
        return false;
    }
    return true;
}

// One entry of a page's list; null (logged) when it is skipped.
std::unique_ptr<AbstractItemData> ReadItem(Reader& r, Page page, const json& j, std::size_t i,
                                           SetEntries& sets) {
    if (page == Page::Background) {
        auto bg = std::make_unique<BackgroundItemData>();
        if (!r.Common(j, i, *bg)) return nullptr;
        bg->_backgroundSprite = r.Picture(j, "picture", bg->_itemId);
        return bg;
    }
    if (page == Page::Board) {
        auto board = std::make_unique<BoardItemData>();
        if (!r.Common(j, i, *board)) return nullptr;
        board->_floorTexture = r.Picture(j, "floorTexture", board->_itemId);
        r.Color(j, "floorColor", board->_itemId, board->_floorColor);
        r.Color(j, "bordersColor", board->_itemId, board->_bordersColor);
        return board;
    }
    auto set = std::make_unique<SetItemData>();
    // Common runs first because ReadSetType names the set by its identifier when it logs.
    if (!r.Common(j, i, *set) || !ReadSetType(r, j, *set)) return nullptr;
    // Both pointers outlive this call: the set stays at its address when its unique_ptr moves to
    // the catalogue, and the entry lives in the root that LoadShopCatalogue holds.
    sets.emplace_back(set.get(), &j);
    return set;
}

// The three pages and their items; false (logged) when a page's list is missing.
bool ReadPages(Reader& r, const json& root, ShopCatalogue& catalogue, SetEntries& sets) {
    // The order of this table fixes the index of each page; ReadSetContents relies on the sets
    // being at index 2.
    const struct {
        const char* key;
        Page page;
    } pages[] = {{"backgrounds", Page::Background}, {"boards", Page::Board}, {"sets", Page::Set}};
    for (const auto& p : pages) {
        ShopPage page{p.page, {}};
        auto list = root.find(p.key);
        // Only a missing list stops the load here. An empty one passes and is refused by
        // EveryPageHasItems.
        if (list == root.end() || !list->is_array()) {
            engine::Log::Error(std::string("shop: ") + ShopCatalogue::kFileName + ": no \"" +
                               p.key + "\" list; the game has no shop");
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::unique_ptr<AbstractItemData> item = ReadItem(r, p.page, (*list)[i], i, sets);
            if (!item) continue;
            // The raw pointers must be taken before the move below, which leaves item null.
            r.byId.emplace(item->_itemId, item.get());
            page.itemsData._itemsData.push_back(item.get());
            catalogue.items.push_back(std::move(item));
        }
        catalogue.pages.push_back(std::move(page));
    }
    return true;
}

// The sets' contents, now that every item is known: first what each set shows, so that a
// simple set that cannot be applied is gone before a pack could name it.
void ReadSetContents(Reader& r, SetEntries& sets, ShopCatalogue& catalogue) {
    for (auto& [set, j] : sets) {
        set->_backgroundItemsData =
            r.References<BackgroundItemData>(*j, "backgrounds", set->_itemId);
        set->_boardItemsData = r.References<BoardItemData>(*j, "boards", set->_itemId);
    }
    // The predicate also removes the set from byId, so that a pack naming it gets a fault, and
    // from the Set page, so that Find misses it. The object itself stays in catalogue.items.
    std::erase_if(sets, [&](const std::pair<SetItemData*, const json*>& entry) {
        SetItemData* set = entry.first;
        if (!set->IsSimple() ||
            (!set->_backgroundItemsData.empty() && !set->_boardItemsData.empty()))
            return false;
        r.Fault(set->_itemId, "a simple set needs a background and a board; skipped");
        r.byId.erase(set->_itemId);
        std::erase(catalogue.pages[2].itemsData._itemsData, set);
        return true;
    });
    for (auto& [set, j] : sets)
        for (SetItemData* inner : r.References<SetItemData>(*j, "sets", set->_itemId)) {
            // If a pack lists simple set A and pack Q, A is added and Q dropped; a simple set
            // loses whatever sets it lists. Nesting is therefore one level deep.
            if (set->IsSimple() || !inner->IsSimple())
                r.Fault(set->_itemId,
                        "holds the set \"" + inner->_itemId +
                            "\"; only packs hold sets, and only simple ones; dropped");
            else
                set->_setItemsData.push_back(inner);
        }
}

// Has to run after ReadSetContents, which can empty the Set page, for example when its only entry
// is a simple set without a board.
bool EveryPageHasItems(const ShopCatalogue& catalogue) {
    for (const ShopPage& page : catalogue.pages)
        if (page.itemsData._itemsData.empty()) {
            engine::Log::Error(std::string("shop: ") + ShopCatalogue::kFileName + ": the " +
                               PageName(page.page) + " page has no items; the game has no shop");
            return false;
        }
    return true;
}

}  // namespace

// A linear search in page order; null when no listed item has the identifier.
const AbstractItemData* ShopCatalogue::Find(const std::string& id) const {
    for (const ShopPage& page : pages)
        for (const AbstractItemData* item : page.itemsData)
            if (item->ItemId() == id) return item;
    return nullptr;
}

std::shared_ptr<ShopCatalogue> LoadShopCatalogue(const std::string& directory) {
    // Must outlive sets, whose entries point into this tree, and must not be changed while they
    // are in use.
    json root;
    if (!ReadCatalogueFile(directory, root)) return nullptr;
    auto catalogue = std::make_shared<ShopCatalogue>();
    Reader r{directory, {}};
    SetEntries sets;
    if (!ReadPages(r, root, *catalogue, sets)) return nullptr;
    ReadSetContents(r, sets, *catalogue);
    if (!EveryPageHasItems(*catalogue)) return nullptr;
    // The pages and sets hold plain pointers to objects owned by items, so they are valid only as
    // long as the catalogue is kept alive.
    return catalogue;
}

}  // namespace game
