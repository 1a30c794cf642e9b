#pragma once

#include <functional>
#include <string>

namespace game {

// What the windows and the HUD ask of services beside the user interface: the leaderboard,
// the analytics service's window and rating reports, the shop and the banner's height. The
// scene wires them; an unset hook does nothing.
struct UiHooks {
    std::function<void(int score)> postScore;
    std::function<void()> showLeaderBoard;
    std::function<void(const std::string& windowId, int levelCount, int time, int throws)>
        openWindowEvent;
    std::function<void()> showShopWindow;
    // The back key while the shop is open: closes its topmost window as that window's own
    // close does; false when none of its windows is up.
    std::function<bool()> shopBackKey;
    // The height, in reference pixels, of a banner advertisement at the bottom edge; 0 while
    // none shows.
    std::function<float()> bannerHeight;
    // rating 0: the prompt was closed without one.
    std::function<void(const std::string& showReason, int rating)> rateUs;
};

}  // namespace game
