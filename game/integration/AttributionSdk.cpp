/*
 * Numbers the sessions and appends each event to the events file under the current number.
 * StartSdk opens the first session, and a long enough pause opens another. Events sent before
 * StartSdk are still written, with session 0.
 */
#include "game/integration/AttributionSdk.h"

#include <chrono>

namespace game {

AttributionSdk* AttributionSdk::Instance = nullptr;

AttributionSdk::AttributionSdk(EventsFile& file)
    : clock([] {
          using namespace std::chrono;
          return duration<double>(steady_clock::now().time_since_epoch()).count();
      }),
      _file(file) {
    Instance = this;
}

AttributionSdk::~AttributionSdk() {
    if (Instance == this) Instance = nullptr;
}

void AttributionSdk::Init(const std::string& devKey, const std::string& appId,
                          bool conversionData) {
    _devKey = devKey;
    _appId = appId;
    _conversionData = conversionData;
}

void AttributionSdk::Write(std::string_view name, const EventParams& params) {
    _file.Append(RecordedEvent{EventsFile::Now(), BACK_END, _session, name, params});
}

void AttributionSdk::StartSdk() {
    if (_started) return;
    _started = true;
    ++_session;
    Write("session_start", {});
}

void AttributionSdk::SendEvent(const std::string& name,
                               const std::map<std::string, std::string>& values) {
    EventParams p;
    // The map hands its keys over in sorted order, so the parameters are recorded in that order.
    for (const auto& [k, v] : values)
        p.Add(k, v);
    Write(name, p);
}

void AttributionSdk::OnApplicationPause(bool paused) {
    if (!_started) return;
    if (paused) {
        _pausedAt = clock();
        return;
    }
    // With a minimum of 300, a pause at 1000 and a return at 1300 count a new session, while a
    // return at 1299 does not; -1 means no pause is open.
    if (_pausedAt >= 0 && clock() - _pausedAt >= _minTimeBetweenSessions) {
        ++_session;
        Write("session_start", {});
    }
    _pausedAt = -1;
}

}  // namespace game
