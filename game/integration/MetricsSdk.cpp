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

void MetricsSdk::Record(const std::string& name, EventParams params) {
    // A file that cannot be written must not make the buffer grow for ever.
    if (_buffer.size() >= kMaxBuffered) _buffer.erase(_buffer.begin());
    _buffer.push_back({EventsFile::Now(), BACK_END, _session, name, std::move(params)});
}

void MetricsSdk::ReportEvent(const std::string& name, EventParams params) {
    Record(name, std::move(params));
}

void MetricsSdk::ReportError(const std::string& message, const std::string& stackTrace) {
    EventParams p;
    p.Add("message", message);
    p.Add("stack_trace", stackTrace);
    Record("error", std::move(p));
    SendEventsBuffer();
}

void MetricsSdk::SendEventsBuffer() {
    if (_file.Append(_buffer)) _buffer.clear();
}

void MetricsSdk::ResumeSession() {
    if (_running) return;
    _running = true;
    const double now = clock();
    if (_session == 0 || now - _pausedAt > _sessionTimeout) {
        ++_session;
        Record("session_start", {});
    } else {
        Record("session_resume", {});
    }
}

void MetricsSdk::PauseSession() {
    if (!_running) return;
    _running = false;
    _pausedAt = clock();
    Record("session_pause", {});
    SendEventsBuffer();
}

}  // namespace game
