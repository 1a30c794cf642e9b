#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/integration/EventParams.h"

namespace game {

// One event as the analytics back ends record it, on its way into the file: the names are
// views of the sender's text.
struct RecordedEvent {
    double time = 0;  // UNIX seconds
    std::string_view backEnd;
    int32_t session = 0;
    std::string_view name;
    EventParams params;
};

// The record the analytics back ends keep in the data directory: analytics/events.jsonl, one
// JSON object a line. Past maxBytes the file is moved to events.jsonl.1 (replacing an older
// one) before more is written, so it never grows without bound. Writing keeps its text buffer
// and paths, so an event costs no allocation here.
class EventsFile {
public:
    EventsFile(std::string dataDirectory, std::size_t maxBytes);

    // Appends the events; false (logged once) when the file cannot be written.
    bool Append(std::span<const RecordedEvent> events);
    bool Append(const std::vector<RecordedEvent>& events) {
        return Append(std::span<const RecordedEvent>(events));
    }
    bool Append(const RecordedEvent& event) { return Append(std::span(&event, 1)); }
    // Appends lines already in the file's form, each ending in a line break.
    bool AppendLines(std::string_view lines);

    const std::string& path() const { return _path; }
    // The event's line, without the line break. Strings from the game may hold broken UTF-8:
    // each malformed run is written as U+FFFD; a number that is not finite as null.
    static std::string ToJsonLine(const RecordedEvent& event);
    static void AppendJsonLine(const RecordedEvent& event, std::string& out);
    // The parameters as one JSON object, written as in the lines.
    static void AppendParamsJson(const EventParams& params, std::string& out);
    static double Now();

private:
    bool WriteOrReport(std::string_view text);
    bool WriteText(std::string_view text, std::string& error);

    std::string _path;
    std::string _rotated;  // _path + ".1"
    std::string _text;     // the lines of one Append
    std::size_t _maxBytes;
    bool _failureLogged = false;
};

}  // namespace game
