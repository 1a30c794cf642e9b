#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace game {

// The ad service contract the game calls.
class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsInterstitialVideoReady() = 0;
    virtual bool IsRewardVideoReady() = 0;
    // Returns true when an advertisement went to the screen; rewardCallback runs on a reward.
    virtual bool ShowVideo(bool rewarded, const std::string& placement,
                           std::function<void()> rewardCallback, bool ignoreTimeout) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Raised with the new "an advertisement is being brought up" state.
    virtual engine::Signal<bool>& OnMuteGame() = 0;
};

}  // namespace game
