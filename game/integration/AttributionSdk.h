#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "game/integration/EventsFile.h"

namespace game {

// Our attribution back end: records the events it is sent in the events file at once, and
// counts a new session when the app starts or comes back after at least the minimum time
// between sessions.
class AttributionSdk {
public:
    static AttributionSdk* Instance;
    static constexpr const char* BACK_END = "attribution";

    explicit AttributionSdk(EventsFile& file);
    ~AttributionSdk();
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    // The keys stay here.
    void Init(const std::string& devKey, const std::string& appId, bool conversionData);
    void SetMinTimeBetweenSessions(int32_t seconds) { _minTimeBetweenSessions = seconds; }
    int32_t minTimeBetweenSessions() const { return _minTimeBetweenSessions; }
    void StartSdk();
    bool started() const { return _started; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    // The app went to the background (true) or came back.
    void OnApplicationPause(bool paused);
    int32_t session() const { return _session; }

    std::function<double()> clock;  // seconds of a monotonic clock

private:
    void Write(std::string_view name, const EventParams& params);

    EventsFile& _file;
    std::string _devKey, _appId;
    bool _conversionData = false;
    int32_t _minTimeBetweenSessions = 300;
    int32_t _session = 0;
    bool _started = false;
    double _pausedAt = -1;
};

}  // namespace game
