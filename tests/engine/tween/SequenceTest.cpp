#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tween_test::ExpectNear;
using tween_test::TweenFixture;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, IntervalThenTweenThenCallbackInOrder) {
    std::vector<std::string> log;
    Tweens::CreateSequence()
        .AppendInterval(0.3f)
        .Append(Tweens::MoveX(transform, 1.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("tween");
        }))
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the tween is the sequence's, not on its own
    Frames(17);
    EXPECT_EQ(transform.position().x, 0.f);  // still in the interval
    EXPECT_TRUE(log.empty());
    transform.SetPosition({-1, 0, 0});  // the tween starts from wherever it is then
    Frames(7);
    EXPECT_NEAR(transform.position().x, 0.f, 1e-3f);
    EXPECT_TRUE(log.empty());
    Frames(6);
    EXPECT_EQ(transform.position().x, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "callback", "done"}));
    Frames(30);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, QueuedTweensContinueFromWhereThePreviousEnded) {
    // A pop: wait, grow, shrink back.
    Tweens::CreateSequence()
        .AppendInterval(0.3f)
        .Append(Tweens::Scale(transform, 1.35f, 0.2f).SetEase(Ease::InCirc))
        .Append(Tweens::Scale(transform, 1.f, 0.2f).SetEase(Ease::InCirc));
    Frames(30);
    ExpectNear(transform.localScale(), {1.35f, 1.35f, 1.35f});
    Frames(6);  // half way down: InCirc(0.5) = 0.134
    EXPECT_NEAR(transform.localScale().x, 1.35f - 0.35f * 0.1339746f, 1e-3f);
    Frames(6);
    EXPECT_EQ(transform.localScale(), (Vector3{1, 1, 1}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndRepeatCallbacks) {
    int calls = 0, completed = 0;
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(transform, 1.f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    Frames(45);
    EXPECT_NEAR(transform.position().x, 0.5f, 1e-3f);  // rewound, half way through again
    EXPECT_EQ(calls, 1);
    Frames(45);
    EXPECT_EQ(transform.position().x, 1.f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completed, 1);

    // One long frame crosses every play; each still ends, rewinds and calls back.
    calls = 0;
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(transform, 2.f, 0.5f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(4, LoopType::Restart);
    scene.RunFrame(1.f);
    EXPECT_EQ(calls, 2);
    scene.RunFrame(5.f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(transform.position().x, 2.f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(transform, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(transform, 1.f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(75);  // back a quarter: the second tween half way down
    ExpectNear(transform.position(), {1, 0.5f, 0}, 1e-3f);
    Frames(30);  // then the first
    ExpectNear(transform.position(), {0.5f, 0, 0}, 1e-3f);
    Frames(15);
    EXPECT_EQ(transform.position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, JoinInsertAndNestedSequencesShareTheTimeline) {
    std::vector<std::string> log;
    Sequence inner = Tweens::CreateSequence().AppendInterval(0.2f).AppendCallback(
        [&] { log.push_back("inner at " + std::to_string(Time::frameCount())); });
    Tweens::CreateSequence()
        .Append(Tweens::MoveX(transform, 1.f, 0.5f))
        .Join(Tweens::MoveY(transform, 1.f, 0.5f))
        .Insert(0.25f, Tweens::MoveZ(transform, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(inner)
        .AppendCallback([&] { log.push_back("outer at " + std::to_string(Time::frameCount())); });
    Frames(30);
    ExpectNear(transform.position(), {1, 1, 0.5f}, 1e-3f);
    Frames(15);
    EXPECT_EQ(transform.position(), (Vector3{1, 1, 1}));
    Frames(30);
    // The inner sequence starts after the longest tween (0.75 s) and waits 0.2 s.
    EXPECT_EQ(log, (std::vector<std::string>{"inner at 57", "outer at 57"}));
}

TEST_F(SequenceTest, MisuseIsLoggedAndChangesNothing) {
    LogCapture capture;
    Tween early = Tweens::MoveX(transform, 1.f, 1.f);
    Sequence seq = Tweens::CreateSequence().AppendInterval(0.5f);
    Tween nested = Tweens::MoveY(transform, 1.f, 0.5f);
    seq.Append(nested);
    Frames(1);
    seq.Append(early);  // the sequence has started, and so has the tween
    Tweens::CreateSequence().Append(early);
    nested.Kill();  // a nested tween answers to its sequence
    nested.SetLoops(3);
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 4);
    EXPECT_TRUE(nested.IsActive());
    Frames(59);
    EXPECT_EQ(transform.position(), (Vector3{1, 1, 0}));  // both ran as built
    EXPECT_FALSE(early.IsActive());
    EXPECT_FALSE(nested.IsActive());  // it ended with its sequence
}
