// The drawing side of the game scene, headless: what the drawable components hold and when
// effects end, with no GL context anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"
#include "engine/render/Render.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SceneSky.h"
#include "game/gameplay/Trail.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFly.h"
#include "game/presentation/ScoreFlyController.h"
#include "game/presentation/SplatterListener.h"
#include "game/presentation/SplatterParticlesPool.h"
#include "game/presentation/VisualAssets.h"
#include "game/scene/TemplateVisuals.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using engine::Vector3;

// Runs the game through a harness, or a small hand-built scene, and checks the state the drawing
// side leaves behind instead of pixels. The helpers look up pools, camera and flying numbers by
// object name and hand back null or an empty list when something is absent, so that a test can
// assert on it. Harness tests first wait for a cube in hand, then place cubes or raise a game
// event, step time and read the components. The splatter and trail tests need no game and wire
// their few components themselves.
engine::MeshRenderer* Body(Cube* c) {
    return c ? c->GetComponent<engine::MeshRenderer>() : nullptr;
}

// The looks are indexed by the cube number's place in the doubling series from 2, not by the
// number itself. The number has to have a look in the content, as the index is not checked here.
const CubeLook& LookOf(const GameHarness& h, int number) {
    return h.content()
        .looks[static_cast<std::size_t>(GameController::IndexOfCubeNumber(number, 2))];
}

// A missing object, controller or dictionary gives null instead of a crash, so callers assert on
// the result before using it.
engine::ObjectPool* Pool(GameHarness& h, const char* name) {
    engine::GameObject* host = h.scene().Find("Pools");
    PoolController* controller = host ? host->GetComponent<PoolController>() : nullptr;
    engine::PoolDictionary* pools = controller ? controller->pools() : nullptr;
    return pools ? pools->Get(name) : nullptr;
}

CameraController* Camera(GameHarness& h) {
    engine::GameObject* camera = h.scene().Find("Main Camera");
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

// The active flying score numbers under the pools' object.
std::vector<ScoreFly*> Flying(GameHarness& h) {
    // Numbers that have gone back to their pool may still be children here, so inactive ones are
    // left out. The list holds plain pointers and is built afresh on each call.
    std::vector<ScoreFly*> out;
    engine::Transform* pools =
        h.scene().Find("Pools") ? &h.scene().Find("Pools")->transform() : nullptr;
    if (!pools) return out;
    for (engine::Transform* t : pools->children())
        if (auto* f = t->gameObject().GetComponent<ScoreFly>();
            f && t->gameObject().activeInHierarchy())
            out.push_back(f);
    return out;
}

TEST(CubeFaces, EachNumberShowsItsLabelThroughOneSharedMaterialAndSpecialCubesDiffer) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    Cube* a = h.PlaceCube(2, {-2, 0.5f, 6});
    Cube* b = h.PlaceCube(2, {0, 0.5f, 9});
    Cube* big = h.PlaceCube(65536, {2, 0.5f, 6});
    h.Step();
    ASSERT_TRUE(Body(a) && Body(b) && Body(big));
    // This compares addresses, not colours: two cubes with the same number must use the very same
    // material object.
    EXPECT_EQ(Body(a)->sharedMaterial, Body(b)->sharedMaterial);
    const CubeLook& look = LookOf(h, 65536);
    // Asking again with the same label and colours has to give back the same object, which is what
    // makes the comparison by address work.
    EXPECT_EQ(Body(big)->sharedMaterial,
              VisualAssets::FaceMaterial("64k", look.color, look.textColor));
    ASSERT_NE(Body(big)->sharedMaterial->mainTexture, nullptr);
    EXPECT_EQ(Body(big)->sharedMaterial->mainTexture->width(), engine::Texture::kFaceSize);

    // The bomb booster's dynamite comes into hand with its own look.
    h.level().CreateBomb();
    // CubeInHand is asked again because the bomb has taken the place of the cube that was there
    // before.
    Cube* dynamite = h.CubeInHand();
    ASSERT_NE(dynamic_cast<Dynamite*>(dynamite), nullptr);
    ASSERT_NE(Body(dynamite), nullptr);
    EXPECT_NE(Body(dynamite)->sharedMaterial, Body(a)->sharedMaterial);
    EXPECT_NE(Body(dynamite)->sharedMaterial, Body(big)->sharedMaterial);
}

TEST(MergeEffects, TheBlastAndScoreNumberPlayAndGoBackToTheirPoolsWhenDone) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // Two cubes of n merge into one of 2n, so blast and score number are looked up for 2n. With a
    // 2 in hand, the look and the blast pool are those of 4.
    const int n = h.CubeInHand()->number;
    ASSERT_TRUE(LookOf(h, 2 * n).blast);
    h.PlaceCube(n, {0, 0.5f, 7});
    const std::string blastName =
        "blast_" + std::to_string(GameController::IndexOfCubeNumber(2 * n, 2));
    engine::ObjectPool* blast = Pool(h, blastName.c_str());
    engine::ObjectPool* flies = Pool(h, "score_fly");
    ASSERT_TRUE(blast && flies);

    bool merged = false;
    // The event marks the moment of the merge, so the wait below ends on it and not after a
    // guessed time. The limit of 180 steps turns a missed shot into a failure instead of an
    // endless loop.
    h.game().events.cubeCollapsed.AddListener([&](int) { merged = true; });
    h.AimAndFire(0);
    ASSERT_TRUE(h.StepUntil([&] { return merged; }, 180));
    h.Step();
    EXPECT_EQ(blast->spawnedCount(), 1);
    ASSERT_EQ(Flying(h).size(), 1u);
    const auto& meshes = ScoreFlyConfig::Default().Meshes;
    EXPECT_EQ(Flying(h)[0]->_filter->sharedMaterial,
              meshes[static_cast<std::size_t>(GameController::IndexOfCubeNumber(2 * n, 2))]);

    // The number rises towards 4 while the particles fly; both end within their time.
    h.StepSeconds(0.5f);
    // The number must still be flying after half a second. With the 1.2 seconds that follow, both
    // effects have about 1.7 seconds in which to end and leave their pools with nothing spawned.
    ASSERT_EQ(Flying(h).size(), 1u);
    EXPECT_GT(Flying(h)[0]->transform().position().y, 1.5f);
    h.StepSeconds(1.2f);
    EXPECT_EQ(blast->spawnedCount(), 0);
    EXPECT_EQ(flies->spawnedCount(), 0);
}

TEST(ScoreFly, AmountsThatAreNoDoublingShowThemselves) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The capture has to exist before the event is raised, or a warning logged while the number is
    // made would be missed.
    engine::LogCapture log;
    h.game().events.scoreFly.Invoke(10, {0, 1, 5});  // a coin
    ASSERT_EQ(Flying(h).size(), 1u);
    const auto& m = Flying(h)[0]->_filter->sharedMaterial;
    ASSERT_NE(m, nullptr);
    // 10 is not in the series 2, 4, 8, 16, so it must get a material of its own and not borrow
    // that of a neighbouring doubling.
    for (const auto& doubling : ScoreFlyConfig::Default().Meshes)
        EXPECT_NE(m, doubling);
    EXPECT_FALSE(log.Contains("power of two"));
}

// The number starts above the merge and towards the camera, and on screen its lower edge stays
// above the top of the cube the merge made there for the whole flight.
TEST(ScoreFly, RisesClearOfTheNewCubesLabel) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 merge{1, 0.5f, 7};
    h.game().events.scoreFly.Invoke(64, merge);
    ASSERT_EQ(Flying(h).size(), 1u);
    ScoreFly* fly = Flying(h)[0];
    const Vector3 eye = cam->transform().position();
    EXPECT_GT(fly->transform().position().y, merge.y + 1);
    // Being more than one unit nearer to the eye than the merge point keeps the number in front of
    // the new cube.
    EXPECT_LT((fly->transform().position() - eye).Magnitude(), (merge - eye).Magnitude() - 1);

    const engine::Vector2 screen{540, 960};
    // A cube of side 1 centred on the merge point has its top half a unit up, here at y = 1.
    // Screen y grows upwards in this comparison, so a larger value means higher on screen.
    const float cubeTop = cam->WorldToScreenPoint(merge + Vector3{0, 0.5f, 0}, screen).y;
    // The loop stops once no number is flying, so the pointer taken above is not read after the
    // number has gone back to its pool.
    for (int frame = 0; frame < 50 && !Flying(h).empty(); ++frame) {
        const float half = fly->_filter->transform().lossyScale().y * 0.5f;
        // The edge is found along the camera's up direction and not the world's, since the camera
        // may be tilted and the check is about what shows on screen.
        const Vector3 lowerEdge = fly->transform().position() - cam->transform().up() * half;
        EXPECT_GT(cam->WorldToScreenPoint(lowerEdge, screen).y, cubeTop) << "frame " << frame;
        h.Step();
    }
}

TEST(Dynamite, ItsBlastShakesTheCameraAndPaintsTheBoard) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.PlaceCube(8, {0, 0.5f, 6});
    h.StepSeconds(0.3f);
    CameraController* cam = Camera(h);
    auto* decals = h.scene().Find("SplatterParticles")->GetComponent<SplatterParticlesPool>();
    ASSERT_TRUE(cam && decals);
    // The resting place is the one the controller keeps, and the shake is measured from it and
    // must end on it.
    const Vector3 rest = cam->cameraDefaultPosition;
    h.level().CreateBomb();
    h.AimAndFire(0);
    ASSERT_TRUE(h.StepUntil([&] { return cam->flagShaked; }, 180));
    h.Step();
    EXPECT_NE(cam->transform().position(), rest);
    // Each axis may be off by at most 0.05, so the furthest corner is 0.05 times the root of 3,
    // about 0.087. The small addition allows for rounding.
    EXPECT_LE((cam->transform().position() - rest).Magnitude(), 0.05f * std::sqrt(3.f) + 1e-4f);

    h.StepSeconds(2);
    // The comparison is exact: the camera is put back on its resting place, not left close to it,
    // so repeated shakes cannot make it drift.
    EXPECT_EQ(cam->transform().position(), rest);
    ASSERT_GT(decals->particleIndex, 0) << "no paint reached a surface";
    EXPECT_EQ(decals->decalParticleSystem->particleCount(), decals->particleIndex);
    // Paint on the floor lies flat on it.
    int onFloor = 0;
    for (int i = 0; i < decals->particleIndex; ++i) {
        const ParticleData& d = decals->particleData[static_cast<std::size_t>(i)];
        // The floor lies at y = 0. Paint higher or lower than 0.05 from it landed on something
        // else and is skipped.
        if (std::fabs(d.position.y) > 0.05f) continue;
        ++onFloor;
        const Vector3 facing = engine::Quaternion::Euler(d.rotation) * Vector3{0, 0, 1};
        // A decal faces along its own z axis. A y part above 0.99 means it is within about 8
        // degrees of the vertical, and either sign will do.
        EXPECT_GT(std::fabs(facing.y), 0.99f);
    }
    // Without this the loop could skip all the paint and the test would pass having checked
    // nothing.
    EXPECT_GT(onFloor, 0);
}

TEST(CameraShake, DecaysPerFrameRestartsOnANewShakeAndReturnsToRest) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    CameraController* cam = Camera(h);
    ASSERT_NE(cam, nullptr);
    const Vector3 rest = cam->cameraDefaultPosition;
    h.game().events.shakeCamera.Invoke();
    h.Step(10);
    // The strength is multiplied by 0.8 on each frame: after ten frames 0.05 has shrunk to about
    // 0.0054.
    EXPECT_NEAR(cam->currentShakeMagnitude, 0.05f * std::pow(0.8f, 10.f), 1e-5f);
    h.game().events.shakeCamera.Invoke();
    // A new shake sets the strength back to its start value instead of adding to what is left.
    EXPECT_FLOAT_EQ(cam->currentShakeMagnitude, 0.05f);
    // The shake is still on 0.25 seconds after the second call and over at 0.35, so its length has
    // to stay between the two.
    h.StepSeconds(0.25f);
    EXPECT_TRUE(cam->flagShaked);
    h.StepSeconds(0.1f);
    EXPECT_FALSE(cam->flagShaked);
    EXPECT_EQ(cam->transform().position(), rest);
}

TEST(LevelSky, TheCameraShowsEachLevelsSky) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    auto* gradient = engine::Camera::main()->GetComponent<engine::SkyGradient>();
    ASSERT_NE(gradient, nullptr);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the next level changes it
    const SkyMaterial first = SceneSky::Current();
    // The gradient's first key is the horizon and its last the zenith; swapping the two would turn
    // the sky upside down.
    EXPECT_EQ(gradient->gradient.keys.front().color, first.horizon);
    EXPECT_EQ(gradient->gradient.keys.back().color, first.zenith);
    h.game().RestartLevel();
    h.StepSeconds(3);
    const SkyMaterial& next = SceneSky::Current();
    ASSERT_NE(next.zenith, first.zenith) << "the content gives the next level the same sky";
    EXPECT_EQ(gradient->gradient.keys.back().color, next.zenith);
}

TEST(SplatterRing, WrapsToSlotZeroAndShowsOnlyTheSlotsBelowTheIndex) {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateObject("decals");
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.maxParticles = 1500;
    auto& pool = go.AddComponent<SplatterParticlesPool>();
    for (int i = 0; i < 1500; ++i)
        pool.AddParticle({1, 0, float(i)}, {}, {1, 0, 0, 1});
    // The ring is full but has not wrapped yet: the index stands at 1500 until the next decal,
    // which goes into slot 0 and leaves it at 1. From then on one decal shows, although the other
    // slots still hold old paint.
    EXPECT_EQ(ps.particleCount(), 1500);
    pool.AddParticle({5, 0, 5}, {90, 0, 0}, {0.5f, 0.25f, 0.1f, 1});
    EXPECT_EQ(pool.particleIndex, 1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_EQ(ps.particles()[0].position, (Vector3{5, 0, 5}));
    // 0.25 of 255 is 63.75, which is rounded to 64, so the value read back is about 0.251.
    EXPECT_FLOAT_EQ(ps.particles()[0].startColor.g, 64 / 255.f);  // stored at 8 bits a channel
    const float size = ps.particles()[0].startSize;
    EXPECT_TRUE(size >= pool.particleSizeMin && size <= pool.particleSizeMax) << size;
    pool.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(SplatterListener, EveryHitButOnesAtTheOriginLeavesADecal) {
    engine::Scene scene;
    engine::GameObject& decals = scene.CreateObject("decals");
    auto& decalSystem = decals.AddComponent<engine::ParticleSystem>();
    decalSystem.main.playOnAwake = false;
    auto& pool = decals.AddComponent<SplatterParticlesPool>();

    engine::GameObject& wall = scene.CreateObject("wall");
    engine::GameObject& fx = scene.CreateObject("explosion");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.collision.enabled = true;
    int calls = 0;
    ps.collisionQuery = [&](Vector3, Vector3, float, engine::ParticleHit& hit) {
        // Calls 0 and 2 report a hit at (1, 2, 3), calls 1 and 3 one at the origin. Four particles
        // therefore leave two decals.
        hit.point = (calls++ % 2) ? Vector3{0, 0, 0} : Vector3{1, 2, 3};
        hit.normal = {0, 0, -1};
        hit.object = &wall;
        return true;
    };
    auto& listener = fx.AddComponent<SplatterListener>();
    listener.decals = &pool;
    listener.color = {0, 1, 0, 1};
    ps.Play();
    ps.Emit(4);
    // One short step makes one collision query for each of the four particles, which the count of
    // calls below confirms.
    ps.Simulate(0.02f);
    ASSERT_EQ(calls, 4);
    ASSERT_EQ(pool.particleIndex, 2);
    for (int i = 0; i < 2; ++i) {
        const ParticleData& d = pool.particleData[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.position, (Vector3{1, 2, 3}));
        EXPECT_EQ(d.color, (engine::Color{0, 1, 0, 1}));
        const Vector3 facing = engine::Quaternion::Euler(d.rotation) * Vector3{0, 0, 1};
        // The wall's normal is (0, 0, -1), so the decal must look back along it, out of the
        // surface.
        EXPECT_NEAR(facing.z, -1, 1e-4f);
        // The turn about the facing axis is a whole number of degrees.
        EXPECT_EQ(d.rotation.z, std::floor(d.rotation.z));
    }
}

TEST(Trails, AFiredCubeDrawsARibbonOnlyWhenItsLookAsksForOne) {
    for (bool wanted : {true, false}) {
        SCOPED_TRACE(wanted);
        engine::Scene scene;
        engine::GameObject& cube = scene.CreateObject("cube");
        // The trail sits on a child of the cube and is made before the visuals, because the ribbon
        // is put on the trail's object and not on the cube's.
        Trail& trail = scene.CreateObject("Trail", &cube.transform()).AddComponent<Trail>();
        CubeLook look;
        look.trail = wanted;
        AddCubeVisuals(cube, look, CubeFace::Numbered, look.trail);
        auto* ribbon = trail.GetComponent<engine::TrailRenderer>();
        if (!wanted) {
            EXPECT_EQ(ribbon, nullptr);
            continue;
        }
        ASSERT_NE(ribbon, nullptr);
        engine::HeadlessDriver driver(scene);
        trail.emitting = true;
        for (int i = 0; i < 10; ++i) {
            // Only the cube is moved; the trail follows as its child. One unit per frame gives the
            // ribbon enough distance to lay down points.
            cube.transform().SetPosition({0, 0.5f, float(i)});
            driver.RunFrame();
        }
        EXPECT_GT(ribbon->points().size(), 3u);
        trail.emitting = false;
        // After emission stops, the points already laid have to age away by themselves within
        // these frames.
        driver.RunFrames(40);
        EXPECT_TRUE(ribbon->points().empty());
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Faces wound the other way round are culled and the coin shows only its inside.
TEST(CoinMesh, WindsLikeTheEngineBoxSoItsOutsideShows) {
    // Counts the triangles whose winding gives a normal on the same side as their vertex normals,
    // and those that point the other way. A triangle without area gives zero and counts as
    // against.
    auto windings = [](const engine::Mesh& m) {
        int along = 0, against = 0;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            const Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
            (Vector3::Dot(n, a.normal + b.normal + c.normal) > 0 ? along : against)++;
        }
        return std::pair{along, against};
    };
    const auto box = windings(*engine::Mesh::Box());
    const auto coin = windings(*VisualAssets::CoinMesh());
    ASSERT_GT(box.first + box.second, 0);
    // The box serves as the reference, so the test need not know which winding the engine takes as
    // front. If the box has no triangles of one kind, the coin may have none of that kind either.
    EXPECT_EQ(box.first == 0, coin.first == 0);
    EXPECT_EQ(box.second == 0, coin.second == 0);
    EXPECT_GT(coin.first + coin.second, 64);
}

}  // namespace
}  // namespace game
