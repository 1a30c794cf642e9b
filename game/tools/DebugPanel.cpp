/*
 * Draws the developer window with Dear ImGui and turns clicks into DebugActions calls. The
 * interface is immediate: each Draw first updates the frame figures, then rebuilds the widgets
 * from the current state, and a button's action runs inside the same Draw that reports its click.
 * Outcomes are put into _status, which is printed at the bottom and stays until another action
 * replaces it. AddDebugPanel ties the panel to a scene's debug layer.
 */
#include "game/tools/DebugPanel.h"

#include <imgui.h>

#include "engine/core/Core.h"
#include "engine/debug/Debug.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Wired.h"
#include "game/scene/GameScene.h"

namespace game {

namespace {

// A row of buttons of equal width across the window.
bool RowButton(const char* label, int index, int count) {
    // A row must be drawn in order from index 0 with the same count throughout, because each width
    // is computed from the space the earlier buttons left. With 100 units, a spacing of 8 and four
    // buttons, the first gets (100 - 24) / 4 = 19; the second then finds 73 left and gets (73 -
    // 16) / 3 = 19.
    if (index > 0) ImGui::SameLine();
    const ImGuiStyle& style = ImGui::GetStyle();
    // What is left of the row, shared by the buttons still to come.
    const float width = (ImGui::GetContentRegionAvail().x -
                         style.ItemSpacing.x * static_cast<float>(count - 1 - index)) /
                        static_cast<float>(count - index);
    return ImGui::Button(label, ImVec2(width, 0));
}

void Section(const char* title) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", title);
    ImGui::Separator();
}

}  // namespace

// The action has already run by the time its result arrives here; a refused Win reads "Win: not
// now".
void DebugPanel::Did(const char* what, bool done) {
    _status = std::string(what) + (done ? ": done" : ": not now");
}

void DebugPanel::Draw() {
    const float dt = engine::Time::unscaledDeltaTime() * 1000.f;
    // The first frame is taken as it is, and later ones move the average a tenth of the way: from
    // 16 ms, a 26 ms frame gives 17.
    _frameMs = _frameMs <= 0 ? dt : _frameMs + (dt - _frameMs) * 0.1f;
    if (_readouts.allocationCount) {
        const int64_t count = _readouts.allocationCount();
        // A difference needs two valid readings, so the starting -1 keeps the first frame from
        // reporting the whole total. Readings of 1000 and then 1040 give 40.
        if (count >= 0 && _lastAllocations >= 0) _allocationsPerFrame = count - _lastAllocations;
        _lastAllocations = count;
    }

    const float em = ImGui::GetFontSize();
    // Position and size are multiples of the font size, so they scale with it. The height of 0
    // lets ImGui fit the window to its contents.
    ImGui::SetNextWindowPos(ImVec2(em, em * 9), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(em * 19, 0), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    // Begin returns false when the window is collapsed or fully clipped, and ImGui still requires
    // the matching End.
    if (!ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    DebugActions& a = _actions;
    const GameController* game = a.game();
    const LevelController* level = game ? game->levelController : nullptr;
    if (game && level)
        ImGui::Text("Level %d   score %d   best %d", game->level(), level->score(),
                    game->gameData.highScore);

    Section("Level");
    if (RowButton("Level -", 0, 4)) Did("Level down", a.LevelDown());
    if (RowButton("Level +", 1, 4)) Did("Level up", a.LevelUp());
    if (RowButton("Win", 2, 4)) Did("Win", a.Win());
    if (RowButton("Lose", 3, 4)) Did("Lose", a.Lose());
    if (RowButton("Save level", 0, 2)) Did("Save", a.SaveLevel());
    if (RowButton("Load level", 1, 2)) Did("Load", a.LoadLevel());

    Section("Advertisements");
    // The checkbox edits a copy that is read anew on each draw, so if the change does not take,
    // the next frame shows the actual state again.
    bool ads = a.adsEnabled();
    if (ImGui::Checkbox("Advertisements on", &ads)) a.SetAdsEnabled(ads);
    if (RowButton("Interstitial", 0, 3)) Did("Interstitial", a.ShowTestInterstitial());
    if (RowButton("Rewarded", 1, 3)) Did("Rewarded", a.ShowTestRewarded());
    if (RowButton(a.bannerShown() ? "Hide banner" : "Show banner", 2, 3))
        _status = a.ToggleBanner() ? "Banner shown" : "Banner hidden";
    if (RowButton("Mediation debugger", 0, 1)) Did("Mediation debugger", a.ShowMediationDebugger());

    Section("Footage");
    bool movie = a.movieMode();
    if (ImGui::Checkbox("Footage mode", &movie)) a.SetMovieMode(movie);
    // The copy already holds a click made just above, so the booster buttons come and go in that
    // same frame.
    if (movie) {
        if (RowButton("Bomb", 0, 2)) Did("Bomb", a.DropBomb());
        if (RowButton("Heart", 1, 2)) Did("Heart", a.DropHeart());
    }

    Section("Frame");
    ImGui::Text("Frame %.2f ms (%.0f fps)", _frameMs, _frameMs > 0 ? 1000.f / _frameMs : 0.f);
    if (_readouts.drawCalls) ImGui::Text("Draw calls %d", _readouts.drawCalls());
    if (_lastAllocations >= 0)
        ImGui::Text("Allocations %lld per frame, %lld in all",
                    static_cast<long long>(_allocationsPerFrame),
                    static_cast<long long>(_lastAllocations));
    else
        ImGui::TextDisabled("Allocations not counted in this build");
    if (!_status.empty()) ImGui::TextDisabled("%s", _status.c_str());
    ImGui::End();
}

engine::DebugUi& AddDebugPanel(engine::Scene& scene, engine::Window& window,
                               DebugPanel::Readouts readouts) {
    GameController& game = Wired(FindGameController(scene), "DebugPanel", "game controller");
    engine::DebugUi& ui = scene.AddSystem<engine::DebugUi>(window);
    // The callback's copy of the shared pointer is what keeps the panel alive after this function
    // returns.
    auto panel = std::make_shared<DebugPanel>(game, std::move(readouts));
    ui.AddPanel([panel] { panel->Draw(); });
    return ui;
}

}  // namespace game
