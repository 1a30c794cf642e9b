#pragma once

namespace game {

// Stand-in for the rate-us schedule until it lands: it never asks for the prompt.
class RateUsController {
public:
    static bool NeedToShowRateUsLevel(int) { return false; }
    static bool NeedToShowRateUsTime(int) { return false; }
};

}  // namespace game
