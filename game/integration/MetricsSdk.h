#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/integration/EventsFile.h"

namespace game {

// Our event-metrics back end: buffers events with their parameters and writes them to the
// events file on a flush and when the session pauses (the app goes to the background or
// quits). A session that resumes after more than the session timeout starts a new one.
class MetricsSdk {
public:
    static MetricsSdk* Instance;
    static constexpr const char* BACK_END = "metrics";
    static constexpr std::size_t kMaxBuffered = 10000;

    explicit MetricsSdk(EventsFile& file);
    ~MetricsSdk();
    MetricsSdk(const MetricsSdk&) = delete;
    MetricsSdk& operator=(const MetricsSdk&) = delete;

    // Once per process; false (nothing changes) when already activated. The key stays here.
    bool Activate(const std::string& apiKey, uint32_t sessionTimeoutSec);
    bool activated() const { return _activated; }
    // Kept for the back end's own use; never written anywhere.
    void SetUserProfileID(std::string id) { _userProfileId = std::move(id); }
    bool hasUserProfileId() const { return !_userProfileId.empty(); }

    void ReportEvent(std::string_view name, const EventParams& params = {});
    void ReportError(const std::string& message, const std::string& stackTrace);
    // Writes the buffered events now.
    void SendEventsBuffer();

    // Session start or resume, and pause (which writes the buffer).
    void ResumeSession();
    void PauseSession();
    int32_t session() const { return _session; }
    std::size_t buffered() const { return _bufferedCount; }

    // Seconds of a monotonic clock; tests drive their own.
    std::function<double()> clock;

private:
    void Record(std::string_view name, const EventParams& params);

    EventsFile& _file;
    // The buffered events as the file's lines, kept with its capacity from flush to flush.
    std::string _buffer;
    std::size_t _bufferedCount = 0;
    std::string _apiKey;
    std::string _userProfileId;
    uint32_t _sessionTimeout = 300;
    int32_t _session = 0;
    bool _activated = false;
    bool _running = false;
    double _pausedAt = 0;
};

}  // namespace game
