/*
 * Sends a bare event name to whichever back ends have a live Instance at the moment of the call,
 * so a report made before one exists is not kept for it.
 */
#include "game/integration/BackEndReport.h"

#include "game/integration/AnalyticsSdk.h"
#include "game/integration/AttributionSdk.h"
#include "game/integration/MetricsSdk.h"

namespace game {

void ReportToEventAnalytics(const std::string& eventType) {
    if (AnalyticsSdk::Instance) AnalyticsSdk::Instance->LogEvent(eventType);
}

void ReportToAttribution(const std::string& eventType) {
    if (AttributionSdk::Instance) AttributionSdk::Instance->SendEvent(eventType, {});
}

void ReportToAllBackEnds(const std::string& eventType) {
    ReportToEventAnalytics(eventType);
    ReportToAttribution(eventType);
    if (MetricsSdk::Instance) MetricsSdk::Instance->ReportEvent(eventType);
}

}  // namespace game
