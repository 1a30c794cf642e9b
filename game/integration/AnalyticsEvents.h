/*
 * Keeps the spelling of event names, parameter keys and a few fixed values in one struct of
 * compile-time constants that needs no object. Each constant is a pointer to a literal, so
 * comparing two with == compares addresses; go through std::string_view to compare the text. The
 * log lines of AnalyticsService spell their labels out as literals, so a change here does not
 * reach them.
 */
#pragma once

namespace game {

// The event names and parameter keys of the analytics vocabulary.
struct AnalyticsEvents {
    static constexpr const char* VIDEO_ADS_AVAILABLE = "video_ads_available";
    static constexpr const char* VIDEO_ADS_STARTED = "video_ads_started";
    static constexpr const char* VIDEO_ADS_WATCH = "video_ads_watch";
    static constexpr const char* RATE_US = "rate_us";
    static constexpr const char* LEVEL_START = "level_start";
    // AnalyticsService takes the time between a level's start and finish calls itself, so its
    // callers pass no duration.
    static constexpr const char* LEVEL_FINISH = "level_finish";
    static constexpr const char* STAGE_START = "stage_start";
    static constexpr const char* STAGE_FINISH = "stage_finish";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* TECHNICAL = "technical";
    static constexpr const char* LEVEL_UP = "level_up";
    static constexpr const char* ERRORS = "errors";
    static constexpr const char* SKIN_UNLOCK = "skin_unlock";
    static constexpr const char* SHOP = "shop";  // also a window id
    static constexpr const char* OPEN_WINDOW = "open_window";

    // Shop actions and reasons.
    static constexpr const char* APPLY = "apply";
    static constexpr const char* BUY = "buy";
    static constexpr const char* VIEW = "view";
    static constexpr const char* WATCH_ADS = "watch_ads";
    // A separate string from WATCH_ADS, so the two do not match each other in a comparison.
    static constexpr const char* ADS = "ads";
    static constexpr const char* MAIN = "main";

    // Window ids.
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* LEADERBOARD = "leaderboard";

    // Parameter keys.
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* RESULT = "result";
    static constexpr const char* CONNECTION = "connection";
    static constexpr const char* SHOW_REASON = "show_reason";
    static constexpr const char* RATE_RESULT = "rate_result";
    static constexpr const char* GAME_MODE = "game_mode";
    static constexpr const char* TIME = "time";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* CONTINUE = "continue";
    static constexpr const char* STEP_NAME = "step_name";
    static constexpr const char* FIRST_START = "first_start";
    static constexpr const char* LEVEL = "level";
    // A bare key beside the narrower AD_TYPE, SKIN_TYPE and UNLOCK_TYPE; one event can hold a key
    // only once, as EventParams::Add refuses a duplicate.
    static constexpr const char* TYPE = "type";
    static constexpr const char* PLACE = "place";
    static constexpr const char* ERROR_NAME = "error_name";
    static constexpr const char* SKIN_TYPE = "skin_type";
    static constexpr const char* SKIN_NAME = "skin_name";
    // EventParams copies a key's bytes into its fixed text, so a longer key leaves less room for
    // values: skin_rarity takes 11 of the 1024 bytes.
    static constexpr const char* SKIN_RARITY = "skin_rarity";
    static constexpr const char* UNLOCK_TYPE = "unlock_type";
    static constexpr const char* ACTION = "action";
    static constexpr const char* CATEGORY = "category";
    static constexpr const char* ITEM_ID = "item_id";
    static constexpr const char* VALUE = "value";
    static constexpr const char* REASON = "reason";
    static constexpr const char* LEVEL_COUNT = "level_count";
    static constexpr const char* THROWS = "throws";
    static constexpr const char* WINDOW_ID = "window_id";
};

}  // namespace game
