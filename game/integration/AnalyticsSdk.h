#pragma once

#include <string>

#include "game/integration/EventsFile.h"

namespace game {

// Our analytics back end: records the events it is logged in the events file at once, while
// data collection is on.
class AnalyticsSdk {
public:
    static AnalyticsSdk* Instance;
    static constexpr const char* BACK_END = "analytics";

    explicit AnalyticsSdk(EventsFile& file);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) { _enabled = enabled; }
    bool collectionEnabled() const { return _enabled; }
    void LogEvent(std::string_view name, const EventParams& params = {});

private:
    EventsFile& _file;
    bool _enabled = false;
};

}  // namespace game
