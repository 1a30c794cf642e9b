#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/EventsController.h"
#include "game/gameplay/GameplayServices.h"
#include "game/save/AnalyticsData.h"
#include "game/save/GameData.h"

namespace engine {
class GameObject;
}

namespace game {

class InputController;
class LevelController;
class MainConfig;

// The central component of the game scene: runs the start-up, starts every level, advances
// the level counter when a run ends, pauses the level under modal windows, forwards the
// player's drag and release, and watches play time. The scene hands it to the parts that use
// the game record, the analytics record, the bus or the level controller.
class GameController : public engine::Component {
public:
    // Left for the windows until they are handed the controller; nothing else may use it.
    static GameController* instance;

    // Build switches, false in the shipped game.
    static bool movieMode;
    static bool useShuffle;
    static bool randomFirstLevel;

    static inline const std::string PL_INTER_COIN = "ad_coin";
    static inline const std::string PL_INTER_NEW_CUBE = "new_cube";
    static inline const std::string PL_INTER_OLD_CUBE = "old_cube";
    static inline const std::string PL_INTER_RESTART_OPTIONS = "restart_options";
    static inline const std::string PL_INTER_LEVEL_END = "level_end";
    static inline const std::string PL_INTER_CHEAT = "cheat_panel";
    static inline const std::string PL_REWARDED_REVIVE = "revive";
    static inline const std::string PL_REWARDED_GET_ITEM_IN_GAME_HEART = "get_item_in_game_heart";
    static inline const std::string PL_REWARDED_GET_ITEM_IN_GAME_BOMB = "get_item_in_game_bomb";
    static inline const std::string PL_REWARDED_GET_ITEM_NEW_CUBE = "get_item_new_cube";
    static inline const std::string PL_REWARDED_CHEAT = "cheat";
    static inline const std::string RATE_US = "rate_us";
    static inline std::string PL_BANNER = "banner";

    GameData gameData;
    AnalyticsData analyticsData;
    // The bus exists as soon as the controller does, before anyone can subscribe.
    EventsController events;

    LevelController* levelController = nullptr;
    InputController* inputController = nullptr;
    engine::GameObject* mainMenuTemplate = nullptr;
    // Scene-set: the level queue and the templates play needs; required with a level
    // controller.
    const MainConfig* config = nullptr;
    bool firstTimeStart = true;

    // Total play time in whole seconds as of the last SavePlayTime.
    int playTime = 0;

    // The services every part of gameplay asks through; a missing one stops the start-up.
    explicit GameController(const GameplayServices& services);
    ~GameController() override;

    const GameplayServices& services() const { return _services; }

    int level() const { return gameData.level; }
    void SetLevel(int value);
    int coins() const { return gameData.coins; }
    void SetCoins(int value);
    int TimeOnLevel() const;

    void StartLevel(bool instant);
    void StartNewGame() { StartLevel(true); }
    void ShowMainMenu();
    void StartMenuClicked();
    void RestartLevel();
    void ResetCubeShow();
    void SaveGame();
    // What the player chose in the windows: each writes its field of the records, raises what
    // the change raises and saves.
    void AcceptTerms();
    void SetVibration(bool on);
    void SetSounds(bool on);
    void SetMusic(bool on);
    // The rate-us prompt showed at this level (the schedule's pause starts now); the player
    // rated, which ends the prompts for good.
    void RateUsShown();
    void PlayerRated();
    void AddCoin() { SetCoins(coins() + 1); }
    void ProcessInputMove(engine::Vector2 delta);
    void ProcessInputFire();
    void SavePlayTime();
    void MuteGame(bool mute);

    // Doublings from zeroIndexNumber to cubeNumber (2048 from 2 is 10); 0 with an error for
    // arguments that are not powers of two or in the wrong order.
    static int IndexOfCubeNumber(int cubeNumber, int zeroIndexNumber);

    // Total play time now: the stored time plus this launch's time outside the background.
    int TotalPlayTime() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    GameplayServices _services;

    void Init();
    void OnLevelCompleted();
    void OnLevelFailed();
    void PauseLevel();
    void ResumeLevel();
};

}  // namespace game
