#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace engine {

// Whether a host answers on a TCP port, found out without ever blocking the frame: Begin
// starts the attempt and Poll, called once a frame, advances it. The name lookup runs on one
// helper thread that the probe keeps for its life; the connect is non-blocking.
//
// Checks repeat for as long as the game runs, so the probe keeps what a lookup found and
// connects to those addresses again: a check that finds them unreachable drops them and the
// next one asks the resolver afresh. A lookup that found nothing is asked again no sooner than
// a back-off (doubling up to five minutes) allows; checks until then end unreachable at once.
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
    struct Resolver;
    void Finish(State s);
    void TryNextAddress();
    bool TakeLookup();

    State _state = State::Idle;
    std::shared_ptr<Resolver> _resolver;
    bool _waitingForLookup = false;
    int _fd = -1;
    std::size_t _nextAddress = 0;
    std::chrono::steady_clock::time_point _deadline;
};

}  // namespace engine
