/*
 * Polls a connectivity ping from a coroutine and raises a signal when the answer changes. Each
 * round starts the ping, checks it once a frame until it completes or times out, drops it and then
 * waits.
 */
#include "game/integration/InternetStatusService.h"

#include "engine/platform/Platform.h"

namespace game {

InternetStatusService* InternetStatusService::Instance = nullptr;

void ProbePing::Start() {
    // The monitor keeps the time limit in game time; the probe's own is only a backstop.
    _probe.Begin(_host, _port, 2 * InternetStatusService::kPingTimeout);
    _running = true;
}

// False before Start and after Drop, without polling the probe.
bool ProbePing::IsDone() {
    return _running && _probe.Poll() == engine::ConnectivityProbe::State::Reachable;
}

void ProbePing::Drop() {
    _running = false;
}

InternetStatusService::InternetStatusService(std::unique_ptr<IConnectivityPing> ping)
    : _ping(std::move(ping)) {}

InternetStatusService::~InternetStatusService() {
    if (Instance == this) Instance = nullptr;
}

void InternetStatusService::Awake() {
    if (Instance && Instance != this) {
        engine::Log::Error("InternetStatus already existed!");
        // The newcomer replaces the existing monitor, whose destructor then leaves the new
        // Instance alone.
        engine::Destroy(Instance);
    }
    Instance = this;
    // Without a ping no monitor runs and the status stays disconnected.
    if (_ping) StartCoroutine(Monitor());
}

engine::Coroutine InternetStatusService::Monitor() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        _ping->Start();
        pingStartTime = engine::Time::time();
        if (!_ping->NetworkReachable()) {
            SetConnected(false);
        } else {
            while (true) {
                // Completion is tested before the timeout, so a ping found complete in the very
                // frame that passes 3 seconds still counts.
                if (_ping->IsDone()) {
                    SetConnected(true);
                    break;
                }
                if (engine::Time::time() - pingStartTime >= kPingTimeout) {
                    SetConnected(false);
                    break;
                }
                co_await engine::WaitForFrame();
            }
        }
        _ping->Drop();
        co_await engine::WaitForSeconds(kCheckInterval);
    }
}

void InternetStatusService::SetConnected(bool connected) {
    // The status begins as false, so a failed first check raises no signal.
    if (connected == _isConnected) return;
    _isConnected = connected;
    engine::Log::Info(std::string("Connection Status Changed: ") + (connected ? "True" : "False"));
    OnConnectionStatusChange.Invoke(connected);
}

}  // namespace game
