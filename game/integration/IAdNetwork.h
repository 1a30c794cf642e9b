#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

// One advertisement as the network describes it in its callbacks.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = -1;  // US dollars; negative when not known
};

enum class BannerPosition { BottomCenter, TopCenter };

// The ad-mediation network under the ad service: interstitial, rewarded and banner units
// keyed by their identifiers, muting, revenue and the callbacks the service listens to. Every
// callback arrives on the main thread, in a later frame than the call that caused it.
class IAdNetwork {
public:
    using UnitSignal = engine::Signal<const AdInfo&>;
    using ErrorSignal = engine::Signal<const std::string&, int>;  // unit, error code

    virtual ~IAdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    // The two-letter country of the device's locale ("" when unknown).
    virtual std::string CountryCode() const = 0;
    virtual void SetMuted(bool muted) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement) = 0;
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    // The developer tools' overlay listing each unit's state.
    virtual void ShowMediationDebugger() = 0;

    engine::Signal<> sdkInitialized;

    UnitSignal interstitialLoaded;
    ErrorSignal interstitialLoadFailed;
    UnitSignal interstitialDisplayed;
    ErrorSignal interstitialFailedToDisplay;
    UnitSignal interstitialClicked;
    UnitSignal interstitialHidden;
    UnitSignal interstitialRevenuePaid;

    UnitSignal rewardedLoaded;
    ErrorSignal rewardedLoadFailed;
    UnitSignal rewardedDisplayed;
    ErrorSignal rewardedFailedToDisplay;
    UnitSignal rewardedClicked;
    engine::Signal<const AdInfo&, const std::string&, int> rewardedReceivedReward;  // label, amount
    UnitSignal rewardedHidden;
    UnitSignal rewardedRevenuePaid;

    UnitSignal bannerLoaded;
    ErrorSignal bannerLoadFailed;
};

}  // namespace game
