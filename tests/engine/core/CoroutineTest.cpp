/*
 * Checks when coroutines resume and what ends them. Routines on the component log each step with
 * the current frame number, and LateUpdate adds its own entry every frame, so the log shows both
 * timing and order within a frame. Tests start a routine, step the driver frame by frame and
 * search the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::pair<const char*, int>> log;  // step, frame
    bool flag = false;
    // Stores the pointer and not a copy of the text, so pass string literals, which outlive the
    // log.
    void Mark(const char* s) { log.emplace_back(s, Time::frameCount()); }

    Coroutine Steps() {
        Mark("begin");
        co_await WaitForFrame();
        Mark("frame");
        co_await WaitForSeconds(0.1f);
        Mark("seconds");
        co_await WaitForSecondsRealtime(0.1f);
        Mark("real");
        co_await WaitUntil([this] { return flag; });
        Mark("until");
        co_await WaitForEndOfFrame();
        Mark("end");
    }
    Coroutine Forever() {
        for (;;) {
            Mark("tick");
            co_await WaitForFrame();
        }
    }
    Coroutine StopsItself() {
        Mark("self");
        // Called while this routine is itself running: the body carries on to the next co_await,
        // suspends there and is not resumed.
        StopAllCoroutines();
        co_await WaitForFrame();
        Mark("never");
    }
    void LateUpdate() override { Mark("late"); }
};

struct CoroutineTest : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};
    Runner& r = scene.CreateObject("r").AddComponent<Runner>();
    // Gives the frame of the first matching entry, or -1, since 0 is a real frame number.
    int Frame(const char* step) const {
        for (auto& [s, f] : r.log)
            if (std::string(s) == step) return f;
        return -1;
    }
};

}  // namespace

TEST_F(CoroutineTest, EachWaitResumesWhenDue) {
    r.StartCoroutine(r.Steps());
    EXPECT_EQ(Frame("begin"), 0);  // runs to its first wait at once
    driver.RunFrames(1);
    EXPECT_EQ(Frame("frame"), 1);
    driver.RunFrames(6);
    EXPECT_EQ(Frame("seconds"), 7);  // 0.1 s = 6 frames later
    // With game time frozen at frame 7, only the real-time wait can finish: 0.1 s is 6 more
    // frames, hence 13.
    Time::SetTimeScale(0);
    driver.RunFrames(6);
    EXPECT_EQ(Frame("real"), 13);  // real time moves while game time is held
    Time::SetTimeScale(1);
    driver.RunFrames(3);
    EXPECT_EQ(Frame("until"), -1);
    r.flag = true;
    // Drops the earlier "late" entries, so the log holds just the one frame that follows.
    r.log.clear();
    driver.RunFrames(1);
    // Resumed in the update phase, then again after LateUpdate of the same frame.
    ASSERT_EQ(r.log.size(), 3u);
    EXPECT_STREQ(r.log[0].first, "until");
    EXPECT_STREQ(r.log[1].first, "late");
    EXPECT_STREQ(r.log[2].first, "end");
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopRoutines) {
    r.StartCoroutine(r.Forever());
    driver.RunFrames(2);
    r.gameObject().SetActive(false);
    // Removes the ticks made before deactivation; one found later would mean that the routine had
    // survived it.
    r.log.clear();
    driver.RunFrames(3);
    r.gameObject().SetActive(true);
    driver.RunFrames(3);
    EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(),
                            [](auto& e) { return std::string(e.first) == "tick"; }),
              0);
    EXPECT_EQ(r.StartCoroutine(r.Forever()) != 0, true);
    Destroy(&r.gameObject());
    driver.RunFrames(3);  // the frame is freed with its owner; ASan checks the rest
}

TEST_F(CoroutineTest, StopByIdAndSelfStop) {
    CoroutineId id = r.StartCoroutine(r.Forever());
    r.StopCoroutine(id);
    // StartCoroutine already logged a tick before the stop, so it is cleared before looking for
    // new ones.
    r.log.clear();
    driver.RunFrames(2);
    EXPECT_EQ(Frame("tick"), -1);
    r.StartCoroutine(r.StopsItself());
    driver.RunFrames(2);
    EXPECT_NE(Frame("self"), -1);
    EXPECT_EQ(Frame("never"), -1);
}

TEST_F(CoroutineTest, InactiveObjectCannotStartOne) {
    LogCapture capture;
    r.gameObject().SetActive(false);
    EXPECT_EQ(r.StartCoroutine(r.Forever()), 0u);
    EXPECT_TRUE(capture.Contains("inactive"));
}
