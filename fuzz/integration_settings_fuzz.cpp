// Feeds arbitrary text to the integration settings reader: it applies what fits and keeps
// every number inside its range, never crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "game/integration/IntegrationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    game::IntegrationSettings s;
    s.Apply(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // The numbers that pace play stay where play cannot stall on them.
    if (!(s.houseAdSeconds >= 0 && s.houseAdSeconds <= 120) ||
        !(s.houseAdCloseDelaySeconds >= 0 && s.houseAdCloseDelaySeconds <= 60) ||
        !(s.houseAdLoadSeconds >= 0 && s.houseAdLoadSeconds <= 60) ||
        !(s.houseAdFillRate >= 0 && s.houseAdFillRate <= 1) ||
        !std::isfinite(s.houseAdRevenueUsd) || s.eventsFileMaxBytes < 4096 ||
        s.connectivityPort < 1 || s.connectivityPort > 65535)
        std::abort();
    return 0;
}
