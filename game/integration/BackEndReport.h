#pragma once

#include <string>

namespace game {

// The three-way report of a bare milestone event, in this order: the analytics back end (no
// parameters), the attribution back end (an empty map of values), the event-metrics back end
// (no parameters). Back ends that do not exist are skipped.
void ReportToEventAnalytics(const std::string& eventType);
void ReportToAttribution(const std::string& eventType);
void ReportToAllBackEnds(const std::string& eventType);

}  // namespace game
