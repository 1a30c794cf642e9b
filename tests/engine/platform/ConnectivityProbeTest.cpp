#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/ConnectivityProbe.h"

using namespace engine;

namespace {

// A listening socket on a free loopback port (closed when the test ends).
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(int backlog = 4, int onPort = 0) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(onPort));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Unbound, listen would pick a port of its own: a test that asked for one must know.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
            ADD_FAILURE() << "cannot bind port " << onPort << ": " << std::strerror(errno);
        ::listen(fd, backlog);
        socklen_t len = sizeof(a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }
};

// Polls like the frame loop would, a frame at a time, until the probe settles.
ConnectivityProbe::State PollUntilSettled(ConnectivityProbe& probe, int& polls) {
    polls = 0;
    while (probe.Poll() == ConnectivityProbe::State::Checking && polls < 1000) {
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return probe.state();
}

TEST(ConnectivityProbe, ReachesAListeningPortAndNotAClosedOne) {
    int polls = 0;
    ConnectivityProbe probe;
    EXPECT_EQ(probe.state(), ConnectivityProbe::State::Idle);
    {
        Listener open;
        probe.Begin("127.0.0.1", open.port, 2.f);
        EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Reachable);
        EXPECT_TRUE(probe.IsReachable());

        int closedPort = open.port;
        ::close(open.fd);
        open.fd = ::socket(AF_INET, SOCK_STREAM, 0);  // keep the destructor harmless
        probe.Begin("localhost", closedPort, 2.f);
        EXPECT_EQ(probe.state(), ConnectivityProbe::State::Checking);
        EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Unreachable);
    }
    probe.Begin("", 80);
    EXPECT_EQ(probe.Poll(), ConnectivityProbe::State::Unreachable);
    probe.Begin("127.0.0.1", 70000);
    EXPECT_EQ(probe.Poll(), ConnectivityProbe::State::Unreachable);
}

TEST(ConnectivityProbe, ChecksAgainAndFollowsTheHostGoingAndComingBack) {
    // Later checks connect to the addresses the first lookup found; each must still tell
    // what the host does now. A numeric name: a fresh system may have no hosts file to say
    // what "localhost" is.
    int polls = 0;
    ConnectivityProbe probe;
    auto host = std::make_unique<Listener>();
    const int port = host->port;
    for (int i = 0; i < 3; ++i) {
        probe.Begin("127.0.0.1", port, 2.f);
        EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Reachable) << i;
    }
    host.reset();
    probe.Begin("127.0.0.1", port, 2.f);
    EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Unreachable);
    host = std::make_unique<Listener>(4, port);
    ASSERT_EQ(host->port, port);
    probe.Begin("127.0.0.1", port, 2.f);
    EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Reachable);
    // A name that resolves to nothing is unreachable, and so is every check during its back-off.
    for (int i = 0; i < 2; ++i) {
        probe.Begin("no-such-host.invalid", port, 2.f);
        EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Unreachable) << i;
    }
}

TEST(ConnectivityProbe, GivesUpAtTheTimeoutWithoutBlocking) {
    // A listener that never accepts, with its queue filled: further handshakes go unanswered,
    // so only the timeout ends the attempt.
    Listener silent(0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(silent.port));
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));  // in progress
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    ConnectivityProbe probe;
    probe.Begin("127.0.0.1", silent.port, 0.3f);
    EXPECT_EQ(probe.state(), ConnectivityProbe::State::Checking);
    int polls = 0;
    EXPECT_EQ(PollUntilSettled(probe, polls), ConnectivityProbe::State::Unreachable);
    EXPECT_GT(polls, 5);  // it kept answering "checking" while the handshake hung
    for (int fd : fillers)
        ::close(fd);
}

}  // namespace
