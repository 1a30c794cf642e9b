/*
 * Checks three core services: the random source, the log with its capture and its file, and the
 * signal that calls listeners. The random seed, the log's minimum level and its file are set
 * through static calls and outlive the call that sets them, so each test sets what it depends on.
 * The file tests write in a directory of their own and read the text back after a last SetFile
 * call. The signal tests mostly append each call to a vector and compare the whole sequence, so a
 * wrong order shows as well as a missing call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "tests/support/Fifo.h"
#include "tests/support/TestDirectory.h"

using namespace engine;

TEST(RandomTest, RangesAndSeeds) {
    // The fixed seed repeats the same draws on each run. The end checks lean on that: a band 0.001
    // wide in a range of 1 gets only about 5 of 5000 uniform draws.
    Random::InitState(7);
    std::set<int> seen;
    bool hitTop = false, hitBottom = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);  // the integer range excludes its top
        seen.insert(v);
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        hitTop |= f > 1.999f;
        hitBottom |= f < 1.001f;
    }
    // With each value known to lie in 0 to 3, four distinct ones mean that every allowed integer
    // came up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(hitTop && hitBottom);
    // An empty range gives its lower bound, although the top is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    Random::InitState(42);
    uint32_t a = Random::NextUInt();
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), a);
}

TEST(LogTest, CaptureSeesMessagesAtOrAboveTheMinimum) {
    LogCapture capture;
    Log::Info("hello");
    Log::Error("[ADS] -> failed");
    // The level is applied when a line is logged: going back to Debug before the checks does not
    // bring "dropped" back.
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::SetMinLevel(LogLevel::Debug);
    EXPECT_TRUE(capture.Contains("[ADS] -> failed"));
    EXPECT_FALSE(capture.Contains("dropped"));
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 1);
}

TEST(LogTest, ALogFileThatIsAFifoIsRefusedAtOnce) {
    const test::TestDirectory dir("logfifo");
    const std::string fifo = dir.File("twofold.log");
    ASSERT_TRUE(test::MakeFifo(fifo));
    // Starts true, so the false expected below has to come from SetFile itself.
    bool opened = true;
    EXPECT_TRUE(test::ReturnsWithoutWaitingOn(fifo, [&] { opened = Log::SetFile(fifo); }));
    EXPECT_FALSE(opened);
    Log::SetFile("");
    // A regular file takes the lines.
    ASSERT_TRUE(Log::SetFile(dir.File("ok.log")));
    {
        LogCapture quiet;
        Log::Info("written");
    }
    Log::SetFile("");
    const std::vector<uint8_t> text = dir.Read("ok.log");
    EXPECT_EQ(std::string(text.begin(), text.end()), "I written\n");
}

// A long session's log is kept in bounded room: past its size the file becomes .1 and
// starts again, while the game runs, and the latest lines are always in the file.
TEST(LogTest, TheLogFileRotatesBySizeWhileRunning) {
    const test::TestDirectory dir("logrotate");
    const std::string path = dir.File("twofold.log");
    ASSERT_TRUE(Log::SetFile(path, 100));
    {
        LogCapture quiet;
        for (int i = 0; i < 30; ++i)
            Log::Info("line " + std::to_string(100 + i) + " of the session");
    }
    Log::SetFile("");
    const auto text = [&](const std::string& name) {
        const std::vector<uint8_t> bytes = dir.Read(name);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string current = text("twofold.log"), previous = text("twofold.log.1");
    // The numbers keep three digits, so each line takes 26 bytes. The line that crosses the limit
    // may still be written whole, hence a bound of 126. Thirty lines make 780 bytes, far more than
    // the two files may hold together.
    const std::size_t line = std::string("I line 100 of the session\n").size();
    EXPECT_LE(current.size(), 100 + line);
    EXPECT_GT(previous.size(), 100u);
    EXPECT_LE(previous.size(), 100 + line);
    EXPECT_NE(current.find("line 129 of the session"), std::string::npos) << current;
    EXPECT_EQ(current.find("line 100 "), std::string::npos);
    // A file left over from an earlier start counts toward the size.
    ASSERT_TRUE(Log::SetFile(path, 100));
    {
        LogCapture quiet;
        // These lines are 78 bytes, under the limit alone. The first run rotates after every
        // fourth line (104 bytes) and leaves two, 52 bytes; if those were not counted, the file
        // would reach 130 and break the bound.
        for (int i = 0; i < 3; ++i)
            Log::Info("line " + std::to_string(200 + i) + " of the session");
    }
    Log::SetFile("");
    EXPECT_LE(text("twofold.log").size(), 100 + line);
}

TEST(SignalTest, ListenersRunInOrderAndRemovalDuringARaiseIsSafe) {
    Signal<int> s;
    s.Invoke(1);  // no listeners: nothing happens
    std::vector<std::string> calls;
    // Captured by reference: the first listener is added before this id is known, but reads it
    // only during a raise.
    ListenerId second = 0;
    s.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        s.RemoveListener(second);
        s.AddListener([&](int) { calls.push_back("late"); });
    });
    second = s.AddListener([&](int) { calls.push_back("second"); });
    s.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    // The id removed here is already gone, which must do no harm. One "late" runs, from the first
    // raise; the one added now waits for the next.
    s.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late"}));
}

// A listener added again runs once more per raise, from the next raise on when added during
// one, and leaves with all its calls.
TEST(SignalTest, AListenerAddedAgainRunsOncePerAddition) {
    Signal<> s;
    std::vector<std::string> calls;
    ListenerId twice = 0;
    bool again = true;
    twice = s.AddListener([&] {
        calls.push_back("twice");
        if (std::exchange(again, false)) {
            EXPECT_TRUE(s.AddAgain(twice));
        }
    });
    s.AddListener([&] { calls.push_back("other"); });
    EXPECT_EQ(s.ListenerCount(), 2);
    s.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "other"})) << "added during the raise";
    EXPECT_EQ(s.ListenerCount(), 3);
    calls.clear();
    s.Invoke();
    // The extra call runs beside the first one, ahead of "other", not at the end of the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice", "other"}));

    s.RemoveListener(twice);
    EXPECT_FALSE(s.AddAgain(twice));
    EXPECT_FALSE(s.AddAgain(12345));
    EXPECT_EQ(s.ListenerCount(), 1);
    calls.clear();
    s.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST(SignalTest, OwnedListenersDieWithTheirOwner) {
    Scene scene;
    Signal<> s;
    int calls = 0;
    GameObject& owner = scene.CreateObject("owner");
    s.AddListener(&owner, [&] { ++calls; });
    s.Invoke();
    Destroy(&owner);
    // The destroy is pending until a frame runs, so the frame has to come before the second raise.
    scene.RunFrame(0.01f);
    s.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.ListenerCount(), 0);
}
