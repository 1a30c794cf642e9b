/*
 * Builds the savers over one data directory, publishes the newest controller through a static
 * pointer, and reads shop data only when its file exists.
 */
#include "game/save/SaveController.h"

namespace game {

SaveController* SaveController::instance = nullptr;

SaveController::SaveController(std::string dataDirectory)
    : gameDataSaver(dataDirectory),
      levelSaver(dataDirectory),
      analyticsSaver(dataDirectory),
      shopSaver(dataDirectory),
      _dataDirectory(std::move(dataDirectory)) {
    instance = this;
}

SaveController::~SaveController() {
    // Destroying an older controller leaves a newer one published.
    if (instance == this) instance = nullptr;
}

std::optional<ShopData> SaveController::LoadShopData() const {
    if (!shopSaver.HasSaveFile(SHOP_SAVE_FILE)) return std::nullopt;
    return shopSaver.Load(SHOP_SAVE_FILE);
}

}  // namespace game
