#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/integration/IAdsService.h"

namespace game {

// Stand-in for the integration package until it lands: Run gives the game an ad service that
// has no advertisement to show and remembers what it was asked (tests read `requests`).
class IntegrationSubsystem : public engine::Component, public IAdsService {
public:
    static IntegrationSubsystem* Instance;

    IntegrationSubsystem();
    ~IntegrationSubsystem() override;

    void Run() { AdsService = this; }
    IAdsService* AdsService = nullptr;

    std::vector<std::string> requests;  // placements asked for, in order
    int bannerShows = 0;

    bool IsInterstitialVideoReady() override { return false; }
    bool IsRewardVideoReady() override { return false; }
    bool ShowVideo(bool, const std::string& placement, std::function<void()>, bool) override {
        requests.push_back(placement);
        return false;
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override {}
    engine::Signal<bool>& OnMuteGame() override { return _onMuteGame; }

private:
    engine::Signal<bool> _onMuteGame;
};

}  // namespace game
