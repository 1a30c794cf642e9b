#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Core.h"

namespace game {

// Starts the event-metrics back end with its key and session timeout when its object becomes
// active: activates it once per process (a second launcher removes itself), resumes the
// session, pauses and resumes it with the app, and reports uncaught exceptions as errors.
class MetricsLauncher : public engine::Component {
public:
    std::string apiKey;
    uint32_t sessionTimeoutSec = 300;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

// Starts the attribution back end with its keys when its object becomes active.
class AttributionLauncher : public engine::Component {
public:
    std::string devKey;
    std::string appId;
    bool getConversionData = true;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
