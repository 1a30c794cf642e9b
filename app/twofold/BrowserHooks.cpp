/*
 * Gathers a snapshot of the running game as JSON text for the page's scripts. The run's stats form
 * the base, and level, language, terms button and board are added on top. Missing pieces such as
 * the controller or the level give zeros, an empty board or null rather than an error, so the page
 * may ask at any time.
 */
#include "app/twofold/BrowserHooks.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/twofold/RunStats.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/localisation/LocaleService.h"
#include "game/presentation/Pictures.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/UiController.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {
// Borrowed, not owned: the stats passed to Attach must outlive later calls to State.
const RunStats* g_stats = nullptr;

// Gives JSON null unless the button is up and can be pressed, else an array of two numbers, x then
// y, at the button's centre.
nlohmann::json TermsButton() {
    auto* ui = game::UiController::instance;
    engine::GameObject* window = ui ? ui->privacyWindow.Get() : nullptr;
    if (!window || !window->activeInHierarchy()) return nullptr;
    auto* controller = window->GetComponent<game::PrivacyWindowController>();
    engine::Selectable* ok = controller ? controller->okButton.Get() : nullptr;
    if (!ok || !ok->IsInteractable() || !ok->gameObject().activeInHierarchy()) return nullptr;
    const engine::Vector2 c = ok->GetComponent<engine::RectTransform>()->screenRect().center();
    return {c.x, c.y};
}
}  // namespace

void BrowserHooks::Attach(const RunStats& stats) {
    g_stats = &stats;
}

std::string BrowserHooks::State() {
    const game::GameController* game = game::GameController::instance;
    // The stats come as text and are parsed back into an object so that more fields can be added;
    // before Attach the object starts empty.
    nlohmann::json state =
        g_stats ? nlohmann::json::parse(g_stats->ToJson(game ? game->gameData.highScore : 0))
                : nlohmann::json::object();
    const game::LocaleService& locale = game::LocaleService::Instance();
    state["level"] = game ? game->level() : 0;
    state["language"] = locale.CurrentLanguage();
    state["levelText"] = locale.GetString("LEVEL");
    state["termsButton"] = TermsButton();
    // The numbers on the board, sorted: a level restored from the browser's storage shows
    // the same ones.
    std::vector<int> numbers;
    if (game && game->levelController)
        if (const game::LevelField* field = game->levelController->levelField())
            field->GetCubeNumbers(numbers);
    std::sort(numbers.begin(), numbers.end());
    state["board"] = numbers;
    state["levelScore"] = game && game->levelController ? game->levelController->score() : 0;
    return state.dump();
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// Called by the page (Module.ccall); the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twofold_state() {
    // Static, so the characters outlive this call; the next call overwrites them.
    static std::string last;
    last = app::BrowserHooks::State();
    return last.c_str();
}

// Called by the page once the shop's pictures have replaced their stand-ins in /content.
extern "C" EMSCRIPTEN_KEEPALIVE int twofold_pictures_arrived() {
    return game::Pictures::Refresh();
}
#endif
