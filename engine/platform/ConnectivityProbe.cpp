#include "engine/platform/ConnectivityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

struct ConnectivityProbe::Lookup {
    std::mutex mutex;
    bool done = false;
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
};

ConnectivityProbe::~ConnectivityProbe() {
    if (_fd >= 0) ::close(_fd);
}

void ConnectivityProbe::Begin(const std::string& host, int port, float timeoutSeconds) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _nextAddress = 0;
    if (host.empty() || port <= 0 || port > 65535) {
        _lookup.reset();
        _state = State::Unreachable;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page opens no sockets (and runs no threads): the browser says whether it is online.
    _lookup.reset();
    _state =
        EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? State::Reachable : State::Unreachable;
    return;
#endif
    _state = State::Checking;
    _deadline = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000.f));
    _lookup = std::make_shared<Lookup>();
    StartLookup(_lookup, host, port);
}

void ConnectivityProbe::Finish(State s) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _lookup.reset();
    _state = s;
}

void ConnectivityProbe::TryNextAddress() {
    while (_nextAddress < _lookup->addresses.size()) {
        const auto& addr = _lookup->addresses[_nextAddress];
        socklen_t len = _lookup->lengths[_nextAddress];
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
        {
            std::lock_guard<std::mutex> lock(_lookup->mutex);
            if (!_lookup->done) return _state;
        }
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

// getaddrinfo may block for seconds; the helper owns its share of the state, so an
// abandoned lookup finishes on its own.
void ConnectivityProbe::StartLookup(std::shared_ptr<Lookup> lookup, std::string host, int port) {
    std::thread([lookup, host = std::move(host), port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        std::string service = std::to_string(port);
        int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &res);
        std::lock_guard<std::mutex> lock(lookup->mutex);
        if (rc == 0) {
            for (addrinfo* a = res; a; a = a->ai_next) {
                if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
                sockaddr_storage s{};
                std::memcpy(&s, a->ai_addr, a->ai_addrlen);
                lookup->addresses.push_back(s);
                lookup->lengths.push_back(a->ai_addrlen);
            }
            ::freeaddrinfo(res);
        }
        lookup->done = true;
    }).detach();
}

}  // namespace engine
