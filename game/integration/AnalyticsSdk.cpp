/*
 * Publishes the latest instance through a static pointer and appends each logged event to the
 * events file, provided collection is switched on.
 */
#include "game/integration/AnalyticsSdk.h"

namespace game {

AnalyticsSdk* AnalyticsSdk::Instance = nullptr;

AnalyticsSdk::AnalyticsSdk(EventsFile& file) : _file(file) {
    Instance = this;
}

AnalyticsSdk::~AnalyticsSdk() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsSdk::LogEvent(std::string_view name, const EventParams& params) {
    if (_enabled) _file.Append(RecordedEvent{EventsFile::Now(), BACK_END, 0, name, params});
}

}  // namespace game
