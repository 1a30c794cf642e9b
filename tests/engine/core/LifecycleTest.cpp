/*
 * Checks the order and timing of component callbacks as objects are created, activated,
 * reparented, instantiated and destroyed, and how fixed steps follow time. Tracer components
 * append "tag:Callback" to the fixture's trace through a global pointer, so most tests act on the
 * scene, run frames and compare that list. Destruction waits for the end of a frame, which is why
 * tests run one before they look at its results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Points at the running test's trace, and is null outside SetUp and TearDown, so callbacks raised
// then are dropped.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t = "") : tag(std::move(t)) {}
    void Note(const char* what) {
        if (g_trace) g_trace->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> trace;
    Scene scene;
    void SetUp() override { g_trace = &trace; }
    // Runs before the fixture's members are destroyed, so callbacks raised while the scene is torn
    // down find no trace to write to.
    void TearDown() override { g_trace = nullptr; }
    int CountOf(const std::string& s) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), s));
    }
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossAFrameAndDestroy) {
    GameObject& go = scene.CreateObject("a");
    go.AddComponent<Tracer>("a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    trace.clear();
    // At 1/60 s the second frame is the first to reach a 0.02 s fixed step.
    scene.RunFrame(1.f / 60);
    // Two frames make 0.0333 s, enough for one fixed step of 0.02 s. The expected list also fixes
    // its place in the frame: after Update and before LateUpdate.
    scene.RunFrame(1.f / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                               "a:FixedUpdate", "a:LateUpdate"}));
    trace.clear();
    scene.Destroy(&go);
    // A handle taken after the Destroy call is still valid, because the object lives until the
    // frame ends.
    Handle<GameObject> h(&go);
    EXPECT_TRUE(h);  // destruction waits for the end of the frame
    scene.RunFrame(1.f / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(trace.back(), "a:OnDestroy");
    EXPECT_EQ(trace[trace.size() - 2], "a:OnDisable");
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndStopUpdating) {
    GameObject& go = scene.CreateObject("a");
    go.SetActive(false);
    auto& t = go.AddComponent<Tracer>("a");
    // The three frames of this test add up to 0.015 s, short of a 0.02 s fixed step, so no
    // FixedUpdate shows up in the trace.
    scene.RunFrame(0.005f);
    EXPECT_TRUE(trace.empty());
    go.SetActive(true);
    scene.RunFrame(0.005f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                               "a:LateUpdate"}));
    trace.clear();
    // Disabling the component alone is enough to stop its updates, though its object stays active.
    // OnDisable comes at once and the next frame adds nothing.
    t.SetEnabled(false);
    scene.RunFrame(0.005f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:OnDisable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    child.AddComponent<Tracer>("c");
    trace.clear();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state through the
    // hierarchy turns false, and that is what drives OnDisable.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(trace, (std::vector<std::string>{"c:OnDisable"}));
    // Moving it out from under the inactive parent wakes it again.
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(trace.back(), "c:OnEnable");
}

TEST_F(LifecycleTest, TemplateTreeWakesOnlyAfterTheRecipeFinished) {
    int siblingsSeenInAwake = -1;
    struct Looker : Component {
        int* seen;
        explicit Looker(int* s) : seen(s) {}
        // Counts the children present at the moment of Awake, which tells whether waking came
        // before or after the rest of the tree was built.
        void Awake() override { *seen = transform().childCount(); }
    };
    Template tmpl{"board", [&](GameObject& root) {
                      // Added before the children on purpose: if Awake ran at once the count would
                      // be 0, while waking after the recipe gives 2, for "floor" and "hidden".
                      root.AddComponent<Looker>(&siblingsSeenInAwake);
                      scene.CreateObject("floor", &root.transform());
                      GameObject& hidden = scene.CreateObject("hidden", &root.transform());
                      hidden.AddComponent<Tracer>("hidden");
                      // The tracer is added while its object is still active and switched off only
                      // here. The trace stays empty because nothing wakes until the recipe is
                      // done.
                      hidden.SetActive(false);
                  }};
    GameObject& parent = scene.CreateObject("level");
    GameObject& a = scene.Instantiate(tmpl, &parent.transform());
    GameObject& b = scene.Instantiate(tmpl, Vector3{1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(siblingsSeenInAwake, 2);
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    EXPECT_EQ(b.transform().position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(trace.empty());  // the inactive child stays asleep
    // The recipe runs again for each instance, so the two trees share no objects.
    EXPECT_NE(a.transform().Find("floor"), b.transform().Find("floor"));
}

TEST_F(LifecycleTest, HandlesToDestroyedChildrenAndComponentsReadAsMissing) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    Handle<Tracer> comp(&child.AddComponent<Tracer>("c"));
    Handle<GameObject> childHandle(&child);
    // Only the parent is named, yet the child and its component go with it, and handles to both
    // read as missing afterwards.
    Destroy(&parent);
    scene.RunFrame(0.01f);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // A new object may reuse the slot but never the identity.
    GameObject& fresh = scene.CreateObject("fresh");
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(Handle<GameObject>(&fresh));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = scene.CreateObject("a");
    auto& t = go.AddComponent<Tracer>("a");
    Handle<Tracer> h(&t);
    Destroy(&t);
    // The component goes at the end of this frame, so t dangles from here on, while go can still
    // be used.
    scene.RunFrame(0.01f);
    EXPECT_FALSE(h);
    EXPECT_EQ(go.GetComponent<Tracer>(), nullptr);
    EXPECT_EQ(CountOf("a:OnDestroy"), 1);
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // The post-increment makes the first Update alone spawn an object; later ones only
            // count.
            if (spawned++ == 0)
                gameObject().scene().CreateObject("new").AddComponent<Tracer>("new");
        }
    };
    scene.CreateObject("s").AddComponent<Spawner>();
    scene.RunFrame(0.01f);
    EXPECT_EQ(CountOf("new:Update"), 0);
    // The new object gets both Start and its first Update in this frame, one frame after it was
    // made.
    scene.RunFrame(0.01f);
    EXPECT_EQ(CountOf("new:Start"), 1);
    EXPECT_EQ(CountOf("new:Update"), 1);
}

TEST_F(LifecycleTest, ApplicationPauseReachesAwakeComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto& p = scene.CreateObject("a").AddComponent<Pausable>();
    // No frame has run yet, so the callback needs no earlier Update to reach the component.
    scene.SetApplicationPaused(true);
    scene.SetApplicationPaused(false);
    EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
}

TEST(TimeTest, FixedStepsFollowScaledTimeWithACap) {
    Scene scene;
    int steps = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* p) : n(p) {}
        void FixedUpdate() override {
            ++*n;
            // Inside a fixed step deltaTime reads as the fixed 0.02 s, not as the 1/60 s of the
            // frame around it.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    scene.CreateObject("c").AddComponent<Counter>(&steps);
    HeadlessDriver driver(scene);
    driver.RunSeconds(1.f);
    // One second of game time divided by 0.02 s gives 50 steps, although only 60 frames were run.
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(Time::time(), 1.f, 1e-4);
    Time::SetTimeScale(0);
    driver.RunSeconds(1.f);
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.f, 1e-4);
    EXPECT_NEAR(Time::time(), 1.f, 1e-4);
    Time::SetTimeScale(1);
    // One second is worth 50 steps, but a single frame runs no more than kMaxFixedStepsPerFrame of
    // them.
    scene.RunFrame(1.f);  // a stalled frame catches up only so far
    EXPECT_EQ(steps, 50 + Scene::kMaxFixedStepsPerFrame);
    // 60 running frames, 60 paused ones and the stalled one: frames count even while game time
    // stands still.
    EXPECT_EQ(Time::frameCount(), 121);
}
