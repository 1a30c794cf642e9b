#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "game/save/SaveControllerAbstract.h"

namespace game {

// Owns one saver per save file. Keeps no record: Load hands a new one to the caller, Save
// writes the one the caller passes.
class SaveController : public engine::Component {
public:
    static SaveController* instance;

    static constexpr std::string_view DATA_SAVE_FILE = "/gameData.dat";
    static constexpr std::string_view LEVEL_SAVE_FILE = "/levelData.dat";
    static constexpr std::string_view ANALYTICS_SAVE_FILE = "/analytics.dat";
    static constexpr std::string_view SHOP_SAVE_FILE = "/shop.dat";

    // `dataDirectory`: the app's persistent data directory, without a trailing slash.
    explicit SaveController(std::string dataDirectory = ".");
    ~SaveController() override;

    SaveControllerAbstract<GameData> gameDataSaver;
    SaveControllerAbstract<LevelData> levelSaver;
    SaveControllerAbstract<AnalyticsData> analyticsSaver;
    SaveControllerAbstract<ShopData> shopSaver;

    GameData Load(std::string_view fileName) const { return gameDataSaver.Load(fileName); }
    bool Save(const GameData& data, std::string_view fileName) const {
        return gameDataSaver.Save(data, fileName);
    }
    GameData DeleteProgress(std::string_view fileName) const {
        return gameDataSaver.DeleteProgress(fileName);
    }

    // The snapshot file, for the level's own save and restore.
    LevelData LoadLevelData() const { return levelSaver.Load(LEVEL_SAVE_FILE); }
    bool SaveLevelData(const LevelData& data) const {
        return levelSaver.Save(data, LEVEL_SAVE_FILE);
    }
    bool HasLevelSave() const { return levelSaver.HasSaveFile(LEVEL_SAVE_FILE); }
    void DeleteLevelSave() const { levelSaver.DeleteSaveFile(LEVEL_SAVE_FILE); }

    AnalyticsData LoadAnalytics() const { return analyticsSaver.Load(ANALYTICS_SAVE_FILE); }
    bool SaveAnalytics(const AnalyticsData& data) const {
        return analyticsSaver.Save(data, ANALYTICS_SAVE_FILE);
    }

    // Nothing when the file does not exist; a new record when it cannot be read.
    std::optional<ShopData> LoadShopData() const;
    bool SaveShopData(const ShopData& data) const { return shopSaver.Save(data, SHOP_SAVE_FILE); }

    const std::string& dataDirectory() const { return _dataDirectory; }

private:
    std::string _dataDirectory;
};

}  // namespace game
