/*
 * Subscribes to the ad service's watch, start and availability signals and passes their arguments
 * on unchanged; an event raised while there is no analytics service is dropped.
 */
#include "game/integration/AdsAnalyticsService.h"

#include "game/integration/IntegrationSubsystem.h"

namespace game {

namespace {
IAnalyticsService* Analytics() {
    return IntegrationSubsystem::Instance ? IntegrationSubsystem::Instance->AnalyticsService
                                          : nullptr;
}
}  // namespace

void AdsAnalyticsService::Init() {
    using S = const std::string&;
    // The handlers capture nothing, so they do not depend on this object still existing when an
    // event arrives.
    _ads.OnVideoAdsWatch().AddListener([](S type, S placement, S result, int32_t priority) {
        if (IAnalyticsService* a = Analytics()) a->VideoAdsWatch(type, placement, result, priority);
    });
    _ads.OnVideoAdsStarted().AddListener([](S type, S placement, S result) {
        if (IAnalyticsService* a = Analytics()) a->VideoAdsStarted(type, placement, result);
    });
    _ads.OnVideoAdsAvailable().AddListener([](S type, S placement, S result) {
        if (IAnalyticsService* a = Analytics()) a->VideoAdsAvailable(type, placement, result);
    });
}

}  // namespace game
