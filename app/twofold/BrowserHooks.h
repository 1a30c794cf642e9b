#pragma once

#include <string>

namespace app {

class RunStats;

// What the page's scripts (its loader, the browser test) may read of the running game,
// through twofold_state(); only the browser build has a page to ask.
namespace BrowserHooks {
void Attach(const RunStats& stats);
// One JSON object: the run's stats (as --stats prints them), the level and its score, the
// numbers on the board, the language, the HUD's level text and, while the terms window is
// up, where its accept button is (in drawable pixels).
std::string State();
}  // namespace BrowserHooks

}  // namespace app
