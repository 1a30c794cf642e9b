#pragma once

#include <functional>

namespace game {

// Our social back end: it only learns that the app was started and activated (logged).
class SocialSdk {
public:
    static bool IsInitialized() { return _initialized; }
    static void Init(const std::function<void()>& onInitialized);
    static void ActivateApp();
    static int activations() { return _activations; }
    // Tests start from an uninitialised back end.
    static void Reset() { _initialized = false, _activations = 0; }

private:
    static inline bool _initialized = false;
    static inline int _activations = 0;
};

}  // namespace game
