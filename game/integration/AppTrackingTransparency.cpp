/*
 * Answers a tracking request inside the call itself and skips an empty callback.
 */
#include "game/integration/AppTrackingTransparency.h"

namespace game {

void AppTrackingTransparency::RequestTrackingAuthorization(
    const TrackingAuthorizationDelegate& callback, bool) {
    if (callback) callback(TrackingAuthorizationStatus::NotDetermined);
}

}  // namespace game
