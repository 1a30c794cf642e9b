/*
 * Declares the contract between the analytics service and a single reporting back end, with one
 * operation for each kind of game event. Calls go one way: each operation returns void, so an
 * implementation has no result through which to tell the caller that an event was lost. Level and
 * stage data come as pointers to const, which an implementation may read but not change.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/integration/EventParams.h"
#include "game/integration/LevelInfo.h"

namespace game {

// A forward declaration is enough here, because the interface only takes the record by reference.
struct IntegrationSettings;

// Turns the analytics service's operations into the events of one back end. Unlike the
// service's, the finish operations take the elapsed time the service worked out.
class IAnalyticsAdapter {
public:
    // Virtual, so that an adapter can be deleted through a pointer to this interface.
    virtual ~IAnalyticsAdapter() = default;

    virtual void Initialize(const IntegrationSettings& settings) = 0;
    // The three advertisement operations have identical parameter lists made only of strings, so
    // swapped arguments compile without complaint; keep to type, placement, result.
    virtual void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                   const std::string& result) = 0;
    virtual void VideoAdsStared(const std::string& adType, const std::string& placement,
                                const std::string& result) = 0;
    virtual void VideoAdsWatch(const std::string& adType, const std::string& placement,
                               const std::string& result) = 0;
    virtual void RateUs(const std::string& showReason, int32_t rateResult) = 0;
    virtual void LevelStart(const LevelInfo* levelInfo, const std::string& gameMode) = 0;
    // Time, progress and continue count are neighbouring integers, so their order matters at the
    // call as well.
    virtual void LevelFinish(const LevelInfo* levelInfo, const std::string& gameMode,
                             const std::string& result, int32_t time, int32_t progress,
                             int32_t continueCount) = 0;
    virtual void StageStart(const LevelInfo* levelInfo, const StageInfo* stageInfo) = 0;
    virtual void StageFinish(const LevelInfo* levelInfo, const StageInfo* stageInfo,
                             const std::string& result, int32_t time, int32_t progress,
                             int32_t continueCount) = 0;
    virtual void Tutorial(const std::string& stepName) = 0;
    virtual void Technical(const std::string& stepName, bool firstStart) = 0;
    virtual void LevelUp(int32_t level) = 0;
    virtual void Errors(const std::string& type, const std::string& place,
                        const std::string& errorName) = 0;
    virtual void SkinUnlock(const std::string& skinType, const std::string& skinName,
                            const std::string& skinRarity, const std::string& unlockType) = 0;
    virtual void CustomEvent(const std::string& action, const EventParams& eventParams,
                             bool sendInstant) = 0;
    virtual void ShopEvent(const std::string& action, const std::string& category,
                           const std::string& itemId, const std::string& value, int32_t progress,
                           const std::string& reason, int32_t levelCount, int32_t time,
                           int32_t throws) = 0;
    // Ends with the same level count, time and throws as ShopEvent, in the same order.
    virtual void OpenWindowEvent(const std::string& windowId, int32_t levelCount, int32_t time,
                                 int32_t throws) = 0;
};

}  // namespace game
