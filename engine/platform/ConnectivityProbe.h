#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace engine {

// Whether a host answers on a TCP port, found out without ever blocking the frame: Begin
// starts the attempt and Poll, called once a frame, advances it. The name lookup runs on a
// helper thread; the connect is non-blocking.
class ConnectivityProbe {
public:
    enum class State { Idle, Checking, Reachable, Unreachable };

    ConnectivityProbe() = default;
    ~ConnectivityProbe();
    ConnectivityProbe(const ConnectivityProbe&) = delete;
    ConnectivityProbe& operator=(const ConnectivityProbe&) = delete;

    // Starts a new attempt (abandoning one in progress).
    void Begin(const std::string& host, int port, float timeoutSeconds = 3.f);
    // Advances the attempt; returns the state.
    State Poll();
    State state() const { return _state; }
    bool IsReachable() const { return _state == State::Reachable; }

private:
    struct Lookup;
    static void StartLookup(std::shared_ptr<Lookup> lookup, std::string host, int port);
    void Finish(State s);
    void TryNextAddress();

    State _state = State::Idle;
    std::shared_ptr<Lookup> _lookup;
    int _fd = -1;
    std::size_t _nextAddress = 0;
    std::chrono::steady_clock::time_point _deadline;
};

}  // namespace engine
