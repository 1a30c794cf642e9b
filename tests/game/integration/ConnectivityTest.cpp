/*
 * Checks how InternetStatusService turns pings into a connection status, using a ping that
 * finishes at a scripted time. Make() hands the ping to a new service and keeps a plain pointer to
 * it, so a test can change its behaviour later; Run() then moves the scene in steps of 0.1 s. The
 * fixture records when pings start and which status changes are raised.
 */
#include <cmath>

#include "game/integration/InternetStatusService.h"
#include "tests/game/integration/IntegrationFixture.h"

namespace inttest {
namespace {

// A ping that completes when the test says so.
struct ScriptedPing : IConnectivityPing {
    bool network = true;
    float completeAfter = -1;  // seconds after its start; negative: never
    int starts = 0;
    float startedAt = 0;
    // Points at the fixture's list, so the recorded times do not depend on how long the ping
    // lives.
    std::vector<float>* startTimes = nullptr;

    bool NetworkReachable() override { return network; }
    void Start() override {
        ++starts;
        startedAt = engine::Time::time();
        if (startTimes) startTimes->push_back(startedAt);
    }
    bool IsDone() override {
        // The small tolerance absorbs float error: a sum of 0.1 s steps may land just under the
        // target and would otherwise finish one frame late.
        return completeAfter >= 0 && engine::Time::time() - startedAt >= completeAfter - 1e-4f;
    }
    void Drop() override {}
};

struct ConnectivityFixture : SceneFixture {
    ScriptedPing* ping = nullptr;
    InternetStatusService* service = nullptr;
    std::vector<bool> changes;
    std::vector<float> starts;

    void Make(float completeAfter, bool network = true) {
        auto p = std::make_unique<ScriptedPing>();
        // Taken before the move, which empties p. The service owns the ping, so this pointer is
        // good only as long as that ping exists.
        ping = p.get();
        ping->completeAfter = completeAfter;
        ping->network = network;
        ping->startTimes = &starts;
        service = &scene.CreateObject("Internet").AddComponent<InternetStatusService>(std::move(p));
        service->OnConnectionStatusChange.AddListener([this](bool c) { changes.push_back(c); });
    }
    void Run(float seconds) {
        // Rounding keeps a float product just under a whole number from losing a frame: 3.5 s is
        // 35 frames.
        for (long i = 0; i < std::lround(seconds * 10); ++i)
            scene.RunFrame(0.1f);
    }
};

struct PingCase {
    const char* what;
    float completeAfter;
    bool network;
    bool connected;
};

void PrintTo(const PingCase& c, std::ostream* os) {
    *os << c.what;
}

struct PingTest : ConnectivityFixture, ::testing::WithParamInterface<PingCase> {};

TEST_P(PingTest, APingCountsAsConnectedOnlyWhenItCompletesWithinThreeSeconds) {
    const PingCase& c = GetParam();
    Make(c.completeAfter, c.network);
    EXPECT_FALSE(service->IsConnectedToInternet());  // before the first check ends
    // Long enough for the 3.2 s ping to finish, so accepting it late would show, yet too short for
    // a second check to start after a timeout.
    Run(3.5f);
    EXPECT_EQ(service->IsConnectedToInternet(), c.connected);
    // The status starts as not connected, so a failed first check is no change and raises nothing.
    EXPECT_EQ(changes, c.connected ? std::vector<bool>{true} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Connectivity, PingTest,
                         ::testing::Values(PingCase{"completes at 2.9 s", 2.9f, true, true},
                                           PingCase{"completes at once", 0, true, true},
                                           PingCase{"not done at 3.0 s", 3.2f, true, false},
                                           PingCase{"never completes", -1, true, false},
                                           PingCase{"no network at all", 0, false, false}));

// The 3 s pause runs from the end of a check, so the period depends on how long the check took:
// 0.5 + 3 = 3.5 s when it succeeds, 3 + 3 = 6 s when it times out. The tolerance of 0.15 s allows
// for the 0.1 s frames.
TEST_F(ConnectivityFixture, ChecksRepeatThreeSecondsApartAndRaiseOnlyChanges) {
    Make(0.5f);
    Run(12);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 0.5f + 3.f, 0.15f);  // one check, then 3 s
    EXPECT_EQ(changes, std::vector<bool>{true});            // the same result again raises nothing
    EXPECT_EQ(log.Count("Connection Status Changed: True"), 1);

    ping->completeAfter = -1;  // the network goes away
    // Start times from before the change would measure the shorter period of the successful
    // checks.
    starts.clear();
    Run(12);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    ASSERT_GE(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 3.f + 3.f, 0.15f);  // the timed-out check, then 3 s
}

TEST_F(ConnectivityFixture, ASecondMonitorReplacesTheFirst) {
    Make(0);
    // Kept for comparison only; it must not be dereferenced once a second service has taken over.
    InternetStatusService* first = service;
    Make(0);
    EXPECT_TRUE(log.Contains("InternetStatus already existed!"));
    EXPECT_EQ(InternetStatusService::Instance, service);
    EXPECT_NE(first, service);
    // A frame later the newer service must still be the instance, whatever the replaced one does
    // in the meantime.
    scene.RunFrame(0.1f);
    EXPECT_EQ(InternetStatusService::Instance, service);
}

}  // namespace
}  // namespace inttest
