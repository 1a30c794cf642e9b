#include "engine/platform/ConnectivityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
constexpr std::size_t kMaxAddresses = 8;
constexpr std::chrono::seconds kFirstBackoff{10};
constexpr std::chrono::seconds kLongestBackoff{300};

struct Addresses {
    std::array<sockaddr_storage, kMaxAddresses> storage{};
    std::array<socklen_t, kMaxAddresses> lengths{};
    std::size_t count = 0;
};
}  // namespace

// Shared with the helper thread, which holds its own reference: an abandoned probe's lookup
// finishes on its own and the thread then ends.
struct ConnectivityProbe::Resolver {
    std::thread thread;  // joined or detached by the probe, never by itself
    // Under the mutex: the request (written by the probe) and the answer (by the thread).
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::string host;
    int port = 0;
    unsigned requested = 0;
    unsigned answered = 0;
    Addresses answer;

    // The probe's own, never touched by the thread: what the last lookup found.
    std::string cachedHost;
    int cachedPort = 0;
    bool haveCache = false;
    Addresses cached;
    bool lastCheckFailed = false;
    std::chrono::steady_clock::time_point retryAt;
    std::chrono::seconds backoff = kFirstBackoff;

    void Run() {
        std::string name;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return quit || requested != answered; });
            if (quit) return;
            const unsigned serial = requested;
            name = host;
            char service[8];
            std::snprintf(service, sizeof(service), "%d", port);
            lock.unlock();
            Addresses found;
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* res = nullptr;
            // getaddrinfo may block for seconds; the frame never waits on it.
            if (::getaddrinfo(name.c_str(), service, &hints, &res) == 0) {
                for (addrinfo* a = res; a && found.count < kMaxAddresses; a = a->ai_next) {
                    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
                    std::memcpy(&found.storage[found.count], a->ai_addr, a->ai_addrlen);
                    found.lengths[found.count++] = a->ai_addrlen;
                }
                ::freeaddrinfo(res);
            }
            lock.lock();
            // A request that came in meanwhile supersedes this answer.
            if (serial == requested) {
                answer = found;
                answered = serial;
            }
        }
    }
};

ConnectivityProbe::~ConnectivityProbe() {
    if (_fd >= 0) ::close(_fd);
    if (!_resolver) return;
    bool lookingUp = false;
    {
        std::lock_guard<std::mutex> lock(_resolver->mutex);
        _resolver->quit = true;
        lookingUp = _resolver->requested != _resolver->answered;
    }
    _resolver->wake.notify_one();
    // An idle helper is waited for: one still ending as the program exits loses its resolver
    // state under the leak checker's eyes. A lookup may block for seconds; that one is left
    // to end on its own.
    if (lookingUp)
        _resolver->thread.detach();
    else
        _resolver->thread.join();
}

void ConnectivityProbe::Begin(const std::string& host, int port, float timeoutSeconds) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _nextAddress = 0;
    if (host.empty() || port <= 0 || port > 65535) {
        _state = State::Unreachable;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page opens no sockets (and runs no threads): the browser says whether it is online.
    _state =
        EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? State::Reachable : State::Unreachable;
    return;
#endif
    _state = State::Checking;
    const auto now = std::chrono::steady_clock::now();
    _deadline = now + std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000.f));
    if (!_resolver) {
        _resolver = std::make_shared<Resolver>();
        _resolver->thread = std::thread([r = _resolver] { r->Run(); });
    }
    Resolver& r = *_resolver;
    const bool sameTarget = r.host == host && r.port == port;
    if (_waitingForLookup && sameTarget) return;  // the lookup under way answers this one too
    if (r.haveCache && r.cachedHost == host && r.cachedPort == port &&
        !(r.lastCheckFailed && now >= r.retryAt)) {
        _waitingForLookup = false;
        return;  // Poll connects to the addresses already known
    }
    std::lock_guard<std::mutex> lock(r.mutex);
    r.host = host;
    r.port = port;
    ++r.requested;
    _waitingForLookup = true;
    r.wake.notify_one();
}

bool ConnectivityProbe::TakeLookup() {
    Resolver& r = *_resolver;
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.answered != r.requested) return false;
    r.cachedHost = r.host;
    r.cachedPort = r.port;
    r.cached = r.answer;
    r.haveCache = true;
    _waitingForLookup = false;
    return true;
}

void ConnectivityProbe::Finish(State s) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _state = s;
    if (!_resolver || _waitingForLookup) return;
    // A check that got as far as the addresses decides when the resolver is asked again.
    Resolver& r = *_resolver;
    if (s == State::Reachable) {
        r.lastCheckFailed = false;
        r.backoff = kFirstBackoff;
    } else {
        r.lastCheckFailed = true;
        r.retryAt = std::chrono::steady_clock::now() + r.backoff;
        r.backoff = std::min(r.backoff * 2, kLongestBackoff);
    }
}

void ConnectivityProbe::TryNextAddress() {
    const Addresses& known = _resolver->cached;
    while (_nextAddress < known.count) {
        const auto& addr = known.storage[_nextAddress];
        const socklen_t len = known.lengths[_nextAddress];
        ++_nextAddress;
        int fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len);
        if (r == 0) {
            ::close(fd);
            Finish(State::Reachable);
            return;
        }
        if (errno == EINPROGRESS) {
            _fd = fd;
            return;
        }
        ::close(fd);
    }
    Finish(State::Unreachable);
}

ConnectivityProbe::State ConnectivityProbe::Poll() {
    if (_state != State::Checking) return _state;
    if (std::chrono::steady_clock::now() >= _deadline) {
        Finish(State::Unreachable);
        return _state;
    }
    if (_fd < 0) {
        if (_waitingForLookup && !TakeLookup()) return _state;
        TryNextAddress();
        return _state;
    }
    pollfd p{_fd, POLLOUT, 0};
    int r = ::poll(&p, 1, 0);
    if (r == 0) return _state;
    int err = 0;
    socklen_t len = sizeof(err);
    if (r > 0 && ::getsockopt(_fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
        Finish(State::Reachable);
        return _state;
    }
    ::close(_fd);
    _fd = -1;
    TryNextAddress();
    return _state;
}

}  // namespace engine
