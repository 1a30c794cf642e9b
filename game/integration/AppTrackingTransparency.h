#pragma once

#include <functional>

namespace game {

enum class TrackingAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3
};

using TrackingAuthorizationDelegate = std::function<void(TrackingAuthorizationStatus)>;

// The operating system's permission to track for advertising. This platform has no such
// prompt: the answer comes at once, synchronously, and is NotDetermined.
struct AppTrackingTransparency {
    static void RequestTrackingAuthorization(const TrackingAuthorizationDelegate& callback,
                                             bool forceShow);
};

}  // namespace game
