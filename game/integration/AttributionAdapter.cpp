/*
 * Passes the session timeout on to the attribution back end; without a live instance the setting
 * is dropped.
 */
#include "game/integration/AttributionAdapter.h"

#include "game/integration/AttributionSdk.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

void AttributionAdapter::Initialize(const IntegrationSettings& settings) {
    if (AttributionSdk::Instance)
        AttributionSdk::Instance->SetMinTimeBetweenSessions(settings.attributionSessionTimeoutSec);
}

}  // namespace game
