#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/integration/EventParams.h"

namespace game {

// One event as the analytics back ends record it.
struct RecordedEvent {
    double time = 0;  // UNIX seconds
    std::string backEnd;
    int32_t session = 0;
    std::string name;
    EventParams params;
};

// The record the analytics back ends keep in the data directory: analytics/events.jsonl, one
// JSON object a line. Past maxBytes the file is moved to events.jsonl.1 (replacing an older
// one) before more is written, so it never grows without bound.
class EventsFile {
public:
    EventsFile(std::string dataDirectory, std::size_t maxBytes);

    // Appends the events; false (logged once) when the file cannot be written.
    bool Append(const std::vector<RecordedEvent>& events);
    bool Append(const RecordedEvent& event) { return Append(std::vector<RecordedEvent>{event}); }

    const std::string& path() const { return _path; }
    static std::string ToJsonLine(const RecordedEvent& event);
    static double Now();

private:
    std::string _path;
    std::size_t _maxBytes;
    bool _failureLogged = false;
};

}  // namespace game
