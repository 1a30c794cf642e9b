/*
 * Formats events into one text buffer, a line each, and hands the buffer to the events file on a
 * flush. ResumeSession numbers the sessions and that number is stamped on the events that follow,
 * so it should come before the first event; until then the number is 0. The EventsFile must
 * outlive this object, whose destructor flushes once more.
 */
#include "game/integration/MetricsSdk.h"

#include <chrono>

namespace game {

MetricsSdk* MetricsSdk::Instance = nullptr;

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MetricsSdk::MetricsSdk(EventsFile& file) : clock(SteadySeconds), _file(file) {
    _buffer.reserve(64 * 1024);
    Instance = this;
}

MetricsSdk::~MetricsSdk() {
    SendEventsBuffer();
    if (Instance == this) Instance = nullptr;
}

bool MetricsSdk::Activate(const std::string& apiKey, uint32_t sessionTimeoutSec) {
    if (_activated) return false;
    _activated = true;
    _apiKey = apiKey;
    _sessionTimeout = sessionTimeoutSec;
    return true;
}

void MetricsSdk::Record(std::string_view name, const EventParams& params) {
    // A file that cannot be written must not make the buffer grow for ever.
    if (_bufferedCount >= kMaxBuffered) {
        _buffer.erase(0, _buffer.find('\n') + 1);
        --_bufferedCount;
    }
    EventsFile::AppendJsonLine({EventsFile::Now(), BACK_END, _session, name, params}, _buffer);
    _buffer += '\n';
    ++_bufferedCount;
}

void MetricsSdk::ReportEvent(std::string_view name, const EventParams& params) {
    Record(name, params);
}

void MetricsSdk::ReportError(const std::string& message, const std::string& stackTrace) {
    EventParams p;
    p.Add("message", message);
    p.Add("stack_trace", stackTrace);
    Record("error", p);
    SendEventsBuffer();
}

void MetricsSdk::SendEventsBuffer() {
    // On failure the buffer and the count stay, so the next flush tries the same lines again.
    if (!_file.AppendLines(_buffer)) return;
    _buffer.clear();
    _bufferedCount = 0;
}

void MetricsSdk::ResumeSession() {
    if (_running) return;
    _running = true;
    const double now = clock();
    // With the default 300 seconds, a pause at 1000 and a resume at 1301 start a new session,
    // while a resume at 1300 continues the old one. The first call takes this branch because
    // _session is still 0.
    if (_session == 0 || now - _pausedAt > _sessionTimeout) {
        ++_session;
        Record("session_start", {});
    } else {
        Record("session_resume", {});
    }
}

void MetricsSdk::PauseSession() {
    // A quit after a pause stops here, so the session does not get a second pause event.
    if (!_running) return;
    _running = false;
    _pausedAt = clock();
    Record("session_pause", {});
    SendEventsBuffer();
}

}  // namespace game
