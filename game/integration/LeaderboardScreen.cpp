/*
 * Builds the leaderboard window in code on a canvas of its own and keeps track of the one on show.
 * Show closes an earlier window, creates the canvas, fills it from the given entries and records
 * it as current. Close, also reached from the button, clears that record and destroys the canvas
 * with everything on it.
 */
#include "game/integration/LeaderboardScreen.h"

#include <ctime>

#include "game/integration/OverlayUi.h"

namespace game {

namespace {

using engine::Color;
namespace ui = OverlayUi;

engine::Handle<LeaderboardScreen> g_current;

// Formats the day in UTC, not in the player's time zone: 0 gives 1970-01-01 and 86400 gives
// 1970-01-02. A time that can't be converted gives an empty label.
std::string Date(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "";
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

LeaderboardScreen* LeaderboardScreen::Current() {
    return g_current.Get();
}

LeaderboardScreen& LeaderboardScreen::Show(engine::Scene& scene,
                                           const std::vector<LeaderboardService::Entry>& entries) {
    if (LeaderboardScreen* old = Current()) old->Close();
    engine::GameObject& root = ui::MakeCanvas(scene, "LeaderboardScreen", kSortingOrder);
    auto& screen = root.AddComponent<LeaderboardScreen>();
    // Runs after AddComponent because Build reaches the canvas through gameObject().
    screen.Build(entries);
    g_current = &screen;
    return screen;
}

void LeaderboardScreen::Build(const std::vector<LeaderboardService::Entry>& entries) {
    engine::GameObject& root = gameObject();
    ui::MakeImage(root, "backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
    engine::Image& panel = ui::MakeImage(root, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {920, 1500}, Color::FromHex(0x1E2A5A));
    engine::GameObject& p = panel.gameObject();
    ui::MakeLabel(p, "title", {0, 620}, {800, 140}, ui::Text("LEADERBOARD"), 96, {1, 1, 1, 1});
    ui::MakeLabel(p, "header", {0, 500}, {800, 70}, ui::Text("HIGH_SCORE"), 54,
                  Color::FromHex(0xFFD54F));

    // Rows step down by 100 from 400, so the third sits at 200; at 92 high they leave gaps of 8.
    float y = 400;
    for (const LeaderboardService::Entry& e : entries) {
        // Entries past kRows are dropped. They are shown in the order given, and the rank is just
        // the position, so the caller must pass them sorted.
        if (_rows == kRows) break;
        const bool odd = _rows % 2 == 1;
        engine::Image& row = ui::MakeImage(p, "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {820, 92},
                                           Color::FromHex(odd ? 0x26346E : 0x2F3F86));
        row.raycastTarget = false;
        engine::GameObject& r = row.gameObject();
        ui::MakeLabel(r, "rank", {-340, 0}, {100, 70}, std::to_string(_rows + 1), 52,
                      Color::FromHex(0xFFD54F));
        ui::MakeLabel(r, "score", {-60, 0}, {360, 70}, std::to_string(e.score), 60, {1, 1, 1, 1});
        ui::MakeLabel(r, "date", {270, 0}, {260, 60}, Date(e.timestamp), 40, {1, 1, 1, 0.7f});
        y -= 100;
        ++_rows;
    }
    // _rows counts the rows made, so zero means the list was empty and a dash takes their place.
    if (_rows == 0) ui::MakeLabel(p, "empty", {0, 300}, {600, 90}, "-", 60, {1, 1, 1, 0.6f});

    _close = &ui::MakeButton(p, "close", {0.5f, 0}, {0, 110}, {420, 130}, Color::FromHex(0xE53935),
                             ui::Text("CLOSE"));
    _close->onClick.AddListener(this, [this] { Close(); });
}

void LeaderboardScreen::Close() {
    // The check keeps a closing screen from clearing the record of a newer one.
    if (g_current.Get() == this) g_current.Reset();
    engine::Destroy(&gameObject());
}

}  // namespace game
