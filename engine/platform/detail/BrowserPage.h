#pragma once

#include <string>

namespace engine {

class AppShell;

// The browser build's side of the app shell: the page's visibility and unload, the data
// directory's copy in IndexedDB, the vibration API and the clipboard. Every call is a no-op
// natively.
namespace BrowserPage {
// A hidden page is the app going to the background (the level is saved), a shown one its
// return; a page being unloaded quits the game the way it always quits.
void Watch(AppShell& shell);
// Copies the data directory into the browser's storage (after a save).
void SyncData();
// A vibration of this many milliseconds where the browser has the vibration API; none before
// the player first touched the page (the browser refuses it then, and says so).
void Vibrate(int ms);
// Puts the text on the system clipboard through the page's clipboard API (SDL's clipboard
// has no browser side); false natively.
bool CopyText(const std::string& text);
}  // namespace BrowserPage

}  // namespace engine
