#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

// One connectivity check as the monitor runs it.
class IConnectivityPing {
public:
    virtual ~IConnectivityPing() = default;
    // Whether the device has any network at all (carrier data or a local network).
    virtual bool NetworkReachable() = 0;
    virtual void Start() = 0;
    // The ping has completed (whatever its response time).
    virtual bool IsDone() = 0;
    virtual void Drop() = 0;
};

// A TCP connect to a public host through the engine's non-blocking probe.
class ProbePing : public IConnectivityPing {
public:
    ProbePing(std::string host, int port) : _host(std::move(host)), _port(port) {}
    bool NetworkReachable() override { return true; }
    void Start() override;
    bool IsDone() override;
    void Drop() override;

private:
    std::string _host;
    int _port;
    engine::ConnectivityProbe _probe;  // reused from check to check
    bool _running = false;
};

// Watches whether the internet can be reached: a check, then 3 seconds of game time, for
// ever. A check reads "connected" when its ping completes within 3.0 seconds of game time.
class InternetStatusService : public engine::Component {
public:
    static InternetStatusService* Instance;
    static constexpr float kPingTimeout = 3.f;
    static constexpr float kCheckInterval = 3.f;

    explicit InternetStatusService(std::unique_ptr<IConnectivityPing> ping);
    ~InternetStatusService() override;

    bool IsConnectedToInternet() const { return _isConnected; }
    engine::Signal<bool> OnConnectionStatusChange;

    float pingStartTime = 0;

protected:
    void Awake() override;

private:
    engine::Coroutine Monitor();
    void SetConnected(bool connected);

    std::unique_ptr<IConnectivityPing> _ping;
    bool _isConnected = false;
};

}  // namespace game
