/*
 * Runs tweens and sequences frame by frame in a live scene and checks how they react to being
 * paused, killed or completed, be it by handle, by target, from their own callbacks or through the
 * loss of their target. A typical test starts a tween, steps part of the way, acts on it, then
 * steps on well past its natural end so that a late callback or further movement would show. Sixty
 * frames make one second, so Frames(15) brings a half-second linear tween to its middle. The
 * handle test builds its own scenes because it has to destroy one midway.
 */
#include <functional>
#include <memory>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tween_test::ExpectNear;
using tween_test::TweenFixture;

using ControlTest = TweenFixture;

TEST_F(ControlTest, KillStopsWhereItIsAndCompleteJumpsToTheEndOnce) {
    struct Case {
        const char* name;
        // Applied before the first frame, so a case can add a delay, loops or a pause to the same
        // basic tween.
        std::function<Tween(Tween)> settings;
        std::function<void(Tween)> action;
        float x;  // after the action and a second more
        int completed;
    };
    const auto none = [](Tween t) { return t; };
    const Case cases[] = {
        {"Kill", none, [](Tween t) { t.Kill(); }, 0.5f, 0},
        {"Kill with complete", none, [](Tween t) { t.Kill(true); }, 1.f, 1},
        {"Complete twice", none,
         [](Tween t) {
             t.Complete();
             t.Complete();
         },
         1.f, 1},
        {"Complete during the delay", [](Tween t) { return t.SetDelay(1.f); },
         [](Tween t) { t.Complete(); }, 1.f, 1},
        {"Complete an endless yoyo on its way back",
         [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); },
         [](Tween t) {
             // 0.25 s have been played already, so this reaches 0.6 s, which is 0.1 s into the
             // second, backward play. Completing must still land on the forward end, 1, and not on
             // the start that this play is heading for.
             Scene::Active()->RunFrame(0.35f);  // now in the backward play
             t.Complete();
         },
         1.f, 1},
        {"Complete while paused",
         [](Tween t) {
             t.Pause();
             return t;
         },
         [](Tween t) { t.Complete(); }, 1.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = scene.CreateObject("target");
        int completed = 0;
        Tween t = c.settings(
            Tweens::MoveX(go.transform(), 1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
                ++completed;
            }));
        // The paused case skips these frames and is completed from its very start. In the delay
        // case they use up only 0.25 s of the 1 s delay, so the tween has not begun to move.
        if (t.IsPlaying()) Frames(15);
        c.action(t);
        // A second is longer than what is left of the half-second move, so a killed tween that
        // still ran would leave 0.5, and a repeated completion would raise the count.
        Frames(60);
        EXPECT_NEAR(go.transform().position().x, c.x, 1e-3f);
        EXPECT_EQ(completed, c.completed);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(ControlTest, PauseHoldsAndPlayResumes) {
    Tween t = Tweens::MoveX(transform, 1.f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(60);
    EXPECT_NEAR(transform.position().x, 0.5f, 1e-3f);
    t.Play();
    // The 15 frames before the pause and these 15 add up to the full 0.5 s. The exact end is
    // reached only if the 60 paused frames did not count.
    Frames(15);
    EXPECT_EQ(transform.position().x, 1.f);
}

TEST_F(ControlTest, CompletingASequenceRunsTheCallbacksOnTheWayOnce) {
    GameObject& button = scene.CreateObject("skip");
    button.SetActive(false);
    int completed = 0;
    Sequence s = Tweens::CreateSequence()
                     .AppendInterval(1.f)
                     .AppendCallback([&] { button.SetActive(true); })
                     .Append(Tweens::Scale(button.transform(), 1.f, 0.4f).SetEase(Ease::OutBounce))
                     .OnComplete([&] { ++completed; });
    // Set after the sequence is built but before its scale tween begins, so the button has a small
    // scale to grow from.
    button.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // Half a second in, the sequence is still inside its one-second interval: neither the callback
    // nor the scale tween has been reached, and Complete has to carry out both.
    Frames(30);
    s.Complete();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(button.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    // Goes beyond the sequence's natural length of 1.4 s, where a second completion would turn up.
    Frames(90);
    EXPECT_EQ(completed, 1);
}

TEST_F(ControlTest, CallbacksMayKillOrCompleteTheTweenThatCallsThem) {
    // On-complete kills and completes its own (already ended) tween and chains a new one.
    int completed = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // needs it to name this very tween by the time it runs.
    Tween first;
    first = Tweens::Scale(transform, 1.f, 0.4f).OnComplete([&] {
        first.Complete();
        first.Kill();
        ++completed;
        Tweens::Scale(transform, 1.1f, 0.3f).SetLoops(5, LoopType::Yoyo);
    });
    // 24 frames are exactly the 0.4 s of the first tween. The chained one then needs 5 plays of
    // 0.3 s, or 90 frames.
    Frames(24);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Tweens::IsTweening(transform));
    Frames(90);
    EXPECT_EQ(transform.localScale(), (Vector3{1.1f, 1.1f, 1.1f}));  // odd count: at the end
    EXPECT_EQ(completed, 1);

    // A sequence's callback kills the sequence: nothing after it runs.
    std::vector<int> order;
    Sequence killed;
    killed = Tweens::CreateSequence()
                 .AppendCallback([&] { order.push_back(1); })
                 .AppendInterval(0.1f)
                 .AppendCallback([&] {
                     order.push_back(2);
                     killed.Kill();
                 })
                 .AppendCallback([&] { order.push_back(3); })
                 .OnComplete([&] { order.push_back(99); });
    // A sequence's callback completes the sequence: the rest runs at once, in order, once.
    GameObject& other = scene.CreateObject("other");
    Sequence completedSeq;
    completedSeq = Tweens::CreateSequence()
                       .AppendCallback([&] {
                           order.push_back(10);
                           completedSeq.Complete();
                       })
                       .Append(Tweens::MoveX(other.transform(), 5.f, 2.f))
                       .AppendCallback([&] { order.push_back(11); })
                       .OnComplete([&] { order.push_back(12); });
    // One frame is enough for the second sequence to run through its two-second move, since its
    // first callback completes it.
    Frames(1);
    EXPECT_EQ(other.transform().position().x, 5.f);
    Frames(30);
    // The first frame logs 1, then 10, 11 and 12. The 2 comes last, after the 0.1 s interval, and
    // the kill made there keeps 3 and 99 out.
    EXPECT_EQ(order, (std::vector<int>{1, 10, 11, 12, 2}));
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completedSeq.IsActive());

    // A value tween's setter kills it.
    int sets = 0;
    Tween self;
    self = Tweens::To(nullptr, 0.f, 1.f, 1.f, [&](float) {
        ++sets;
        self.Kill();
    });
    Frames(10);
    EXPECT_EQ(sets, 1);
}

TEST_F(ControlTest, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
    // Under the address sanitizer a touch of the freed transform fails the test.
    GameObject& parent = scene.CreateObject("board");
    GameObject& cube = scene.CreateObject("cube", &parent.transform());
    int calls = 0;
    Tween move = Tweens::Move(cube.transform(), {0, 0, 10}, 1.f).OnComplete([&] { ++calls; });
    Sequence pop = Tweens::CreateSequence()
                       .AppendInterval(0.5f)
                       .Append(Tweens::Scale(cube.transform(), 1.35f, 0.2f))
                       .AppendCallback([&] { ++calls; })
                       .OnComplete([&] { ++calls; });
    Tween rotate =
        Tweens::LocalRotate(parent.transform(), {0, 0, 45}, 1.f).OnComplete([&] { ++calls; });
    // A sixth of a second: the move and the rotation are under way, while the sequence is still
    // waiting and its scale tween has not started. Both stages have to cope with losing the
    // target.
    Frames(10);
    scene.Destroy(&parent);  // takes the cube with it
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(rotate.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ControlTest, KillByTargetFindsTweensAndSequencesOfAnObject) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    Tweens::Move(a.transform(), {1, 0, 0}, 1.f);
    Tweens::Scale(a.transform(), 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    Sequence seq = Tweens::CreateSequence().AppendInterval(0.2f).Append(
        Tweens::LocalRotate(a.transform(), {0, 90, 0}, 1.f));
    Tween onB = Tweens::Move(b.transform(), {1, 0, 0}, 1.f);
    GameObject& label = scene.CreateObject("label");
    Tweens::To(&label, 0.f, 1.f, 1.f, [](float) {});
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The move, the endless scale and the sequence make three. The sequence counts once, and is
    // found through its nested rotation although that has not started yet.
    EXPECT_EQ(Tweens::KillByTarget(a.transform()), 3);
    EXPECT_FALSE(Tweens::IsTweening(a.transform()));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::KillByTarget(label), 1);

    // Through the game object, with complete: on-complete runs and it lands on its end.
    int completed = 0;
    Tweens::MoveY(b.transform(), 3.f, 1.f).OnComplete([&] { ++completed; });
    // Two are the earlier move to x = 1 and the new one to y = 3. Both land on their ends, which
    // gives (1, 3, 0).
    EXPECT_EQ(Tweens::KillByTarget(b, true), 2);
    EXPECT_EQ(b.transform().position(), (Vector3{1, 3, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenHandleTest, OldHandlesNeverReachNewTweens) {
    auto scene = std::make_unique<Scene>();
    HeadlessDriver driver(*scene);
    Transform& t = scene->CreateObject("t").transform();
    Tween ended = Tweens::MoveX(t, 1.f, 0.1f);
    driver.RunFrames(10);
    ASSERT_FALSE(ended.IsActive());

    // Far more than the first pool holds; the ended tween's record is among those reused.
    std::vector<Tween> live;
    for (int i = 0; i < 600; ++i) {
        Transform& each = scene->CreateObject("each").transform();
        live.push_back(Tweens::MoveX(each, static_cast<float>(i), 0.5f));
    }
    ended.Kill();
    ended.Complete();
    // Had the ended handle reached a reused record, one of the 600 new tweens would be gone.
    EXPECT_EQ(Tweens::ActiveCount(), 600);
    driver.RunFrames(30);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(live[599].IsActive());

    // A handle from a scene that is gone means nothing in the next one.
    Tween fromOld = Tweens::MoveX(t, 1.f, 1.f);
    scene.reset();
    Scene next;
    HeadlessDriver nextDriver(next);
    Transform& u = next.CreateObject("u").transform();
    Tween fresh = Tweens::MoveX(u, 1.f, 1.f);
    // The old handle was still active when its scene went, so only the change of scene can make it
    // void. The fresh tween must survive this call.
    fromOld.Kill();
    EXPECT_FALSE(fromOld.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    nextDriver.RunFrames(60);
    EXPECT_EQ(u.position().x, 1.f);
}
