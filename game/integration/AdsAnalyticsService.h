#pragma once

namespace game {

class IAdsService;

// Forwards the ad service's three analytics callbacks to the analytics service, found through
// the integration subsystem at the time of each call.
class AdsAnalyticsService {
public:
    explicit AdsAnalyticsService(IAdsService& ads) : _ads(ads) {}
    // Chains the handlers onto the callbacks, keeping the listeners already there.
    void Init();

private:
    IAdsService& _ads;
};

}  // namespace game
