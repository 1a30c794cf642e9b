#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/integration/IAdNetwork.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

class HouseAdOverlay;

// Our ad network: it fills its units with house advertisements of the game's own after the
// load latency and at the fill rate of the settings, shows them as a full-screen overlay,
// pays the configured revenue per impression and keeps a banner strip at the bottom edge.
// It runs on real time: the game behind an advertisement on screen stands still, as it would
// behind a phone's advertisement screen. Without a player to touch it (`interactive` false),
// an advertisement plays out as the settings' houseAdHeadlessOutcome says.
class HouseAdNetwork : public engine::Component, public IAdNetwork {
public:
    static constexpr const char* NETWORK_NAME = "house";
    enum class UnitState { Idle, Loading, Ready };

    explicit HouseAdNetwork(IntegrationSettings settings);

    // Whether a player can touch the overlay; else it completes by itself.
    bool interactive = false;

    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    std::string CountryCode() const override;
    void SetMuted(bool muted) override { _muted = muted; }
    bool muted() const { return _muted; }

    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void ShowMediationDebugger() override;

    UnitState interstitialState() const { return _interstitial.state; }
    UnitState rewardedState() const { return _rewarded.state; }
    bool bannerVisible() const { return _bannerVisible; }
    // The banner strip's height on a 1080 x 1920 reference canvas.
    static constexpr float kBannerHeight = 150;
    // The overlay of the advertisement on screen; null when none is.
    HouseAdOverlay* overlay() const { return _show.active ? _overlay.Get() : nullptr; }

    // The player's part on the overlay (its buttons call these).
    void CloseAd();
    void ClickAd();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    mutable std::optional<std::string> _countryCode;
    struct Unit {
        std::string id;
        UnitState state = UnitState::Idle;
    };
    struct Showing {
        bool active = false;
        bool rewarded = false;
        bool displayed = false;
        bool rewardGranted = false;
        bool clicked = false;
        float elapsed = 0;
        AdInfo info;
    };

    // Runs fn after this many real seconds (0: next frame).
    void After(float seconds, std::function<void()> fn);
    void Load(Unit& unit, bool rewarded);
    void Show(Unit& unit, bool rewarded, const std::string& placement);
    // The overlay, made on first use and kept.
    HouseAdOverlay& Overlay();
    void Display();
    void Advance(float dt);
    void GrantReward();
    void Finish();
    void ResetShow();
    bool Fills();
    void BuildBanner();
    static const char* StateName(UnitState s);

    IntegrationSettings _settings;
    std::string _sdkKey;
    bool _initialized = false;
    bool _muted = false;
    Unit _interstitial, _rewarded;
    std::string _bannerUnit;
    bool _bannerLoaded = false, _bannerVisible = false;
    engine::Handle<engine::GameObject> _banner;
    engine::Handle<engine::GameObject> _debugger;
    Showing _show;
    engine::Handle<HouseAdOverlay> _overlay;
    float _heldTimeScale = 1;
    int _shows = 0;
    std::mt19937 _random{20240611u};
    struct Pending {
        float due;
        std::function<void()> fn;
    };
    std::vector<Pending> _pending;
    std::vector<Pending> _due;  // this frame's, kept for its room
    AdInfo _scratchInfo;        // what a callback is told, kept for its strings' room
    float _clock = 0;           // real seconds of this network
};

}  // namespace game
