#pragma once

namespace game {

// Stand-in for the milestone reporter until it lands.
class AnalyticsController {
public:
    static void ReportPlayTime(int) {}
};

}  // namespace game
