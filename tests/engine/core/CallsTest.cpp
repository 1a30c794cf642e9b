/*
 * Checks delayed calls made through Invoke, and the equality and staleness of bound actions. The
 * component counts its calls and records their game time, while the driver steps the scene through
 * simulated frames. The fixture tests therefore schedule, advance time and then read the counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Caller : Component {
    int a = 0, b = 0;
    std::vector<float> at;
    void A() {
        ++a;
        at.push_back(Time::time());
    }
    void B() { ++b; }
};

struct CallsTest : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};
    // Members initialise in declaration order, so scene has to stay above driver and caller, which
    // both use it.
    Caller& caller = scene.CreateObject("c").AddComponent<Caller>();
};

}  // namespace

TEST_F(CallsTest, InvokeRunsEachScheduleOnceInScaledTime) {
    caller.Invoke(&Caller::A, 0.3f);
    caller.Invoke(&Caller::A, 0.5f);
    caller.Invoke(&Caller::B, 0.3f);
    EXPECT_TRUE(caller.IsInvoking(&Caller::A));
    driver.RunSeconds(0.25f);
    EXPECT_EQ(caller.a, 0);
    Time::SetTimeScale(0);
    driver.RunSeconds(1.f);  // paused game time holds them
    EXPECT_EQ(caller.a, 0);
    Time::SetTimeScale(1);
    // Game time still stands near 0.25 s after the pause, so this run ends near 0.75 s and passes
    // both 0.3 s and 0.5 s.
    driver.RunSeconds(0.5f);
    EXPECT_EQ(caller.a, 2);
    EXPECT_EQ(caller.b, 1);
    EXPECT_NEAR(caller.at[0], 0.3f, 1.f / 60);
    EXPECT_FALSE(caller.IsInvoking());
}

TEST_F(CallsTest, CancelInvokeIsKeyedByTheMemberFunction) {
    caller.Invoke(&Caller::A, 0.1f);
    caller.Invoke(&Caller::B, 0.1f);
    caller.CancelInvoke(&Caller::A);
    EXPECT_FALSE(caller.IsInvoking(&Caller::A));
    driver.RunSeconds(0.2f);
    EXPECT_EQ(caller.a, 0);
    EXPECT_EQ(caller.b, 1);
}

TEST_F(CallsTest, InvokeStillRunsWhileInactiveButNotAfterDestroy) {
    caller.Invoke(&Caller::A, 0.1f);
    caller.gameObject().SetActive(false);
    driver.RunSeconds(0.2f);
    EXPECT_EQ(caller.a, 1);
    caller.Invoke(&Caller::A, 0.1f);
    // The component is gone once the next frame ends, so caller must not be read after the run
    // below.
    Destroy(&caller.gameObject());
    driver.RunSeconds(0.2f);  // nothing runs on a destroyed component
}

TEST(ActionTest, EqualityIsTargetAndFunction) {
    Scene scene;
    Caller& x = scene.CreateObject("x").AddComponent<Caller>();
    Caller& y = scene.CreateObject("y").AddComponent<Caller>();
    EXPECT_EQ(Action::Bind(&x, &Caller::A), Action::Bind(&x, &Caller::A));
    EXPECT_FALSE(Action::Bind(&x, &Caller::A) == Action::Bind(&x, &Caller::B));
    EXPECT_FALSE(Action::Bind(&x, &Caller::A) == Action::Bind(&y, &Caller::A));
    Action a = Action::Bind(&x, &Caller::A);
    a();
    EXPECT_EQ(x.a, 1);
    Destroy(&x.gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the action turns stale.
    scene.RunFrame(0.01f);
    EXPECT_TRUE(a.IsStale());
    a();  // no effect, no crash
}
