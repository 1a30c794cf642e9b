/*
 * Builds the playable scene in one pass: services, configuration, pools, sound and visuals, then
 * one host object that carries the game controller with its siblings, and last the user interface
 * and the shop. Components are added first and joined afterwards through pointer fields, so the
 * order of the lines decides what is already available to the next step. The loaded content feeds
 * the pools and the configuration, and the configuration keeps it alive. LoadContentWithTemplates
 * has to supply that content beforehand, while FindGameController finds the finished controller
 * again by the host object's name.
 */
#include "game/scene/GameScene.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "game/content/GameContent.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameClock.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MainConfig.h"
#include "game/gameplay/TimeUtils.h"
#include "game/gameplay/TouchInputRelay.h"
#include "game/integration/ABController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/presentation/AudioData.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/FaceWarmer.h"
#include "game/presentation/Pictures.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFlyController.h"
#include "game/presentation/SoundController.h"
#include "game/progress/CollapseCubeController.h"
#include "game/progress/ItemController.h"
#include "game/progress/RateUsController.h"
#include "game/save/SaveController.h"
#include "game/scene/DragGesture.h"
#include "game/scene/SceneServices.h"
#include "game/scene/SceneVisuals.h"
#include "game/scene/TemplateVisuals.h"
#include "game/scene/Templates.h"
#include "game/scene/UiScene.h"
#include "game/shop/ShopLayout.h"
#include "game/ui/MenuFlow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/UiController.h"

namespace game {

namespace {

// The object of the game controller and its siblings.
constexpr const char* kGameObjectName = "GameController";

// Apart from the levels, the config receives addresses inside the content, not copies, so the
// content has to outlive it. BuildGameScene ensures that by giving the config a share in the
// ownership.
void FillMainConfig(MainConfig& cfg, const GameContent& c) {
    cfg.levels = c.levels;
    cfg.dynamite = &c.dynamite;
    cfg.dynamiteExplosion = &c.dynamiteExplosion;
    cfg.joker = &c.joker;
    cfg.jokerEffect = &c.jokerEffect;
    cfg.adCubeEffect = &c.adCubeEffect;
    cfg.coin = &c.coin;
    cfg.coinEffect = &c.coinEffect;
    cfg.victoryEffect = &c.victoryEffect;
    cfg.aimingMarker = &c.aimingMarker;
}

// The pools of boards and effects, with the cube faces painted before play needs them.
PoolController& BuildPools(engine::Scene& scene, const GameContent& content) {
    auto& pools = scene.CreateObject("Pools").AddComponent<PoolController>();
    pools.blast = content.blast;
    pools.confetti = content.confetti;
    // These are the same five effects FillMainConfig hands out. SceneServices::SpawnEffect looks
    // up a pool by the effect's template name and returns null when there is none, so an effect
    // added to the config belongs here too.
    pools.effects = {content.dynamiteExplosion, content.jokerEffect, content.adCubeEffect,
                     content.coinEffect, content.victoryEffect};
    pools._levelTemplate = content.boardTemplate;

    // Every numbered look's blank and numbered face, painted before play needs them.
    auto& warmer = pools.gameObject().AddComponent<FaceWarmer>();
    // The position in the list decides the number: look 0 is painted with 2, look 1 with 4, look 3
    // with 16. Reordering the looks therefore renumbers them. The shift is done in int, which
    // leaves room for at most 30 looks.
    for (std::size_t i = 0; i < content.looks.size(); ++i) {
        const CubeLook& look = content.looks[i];
        warmer.faces.push_back({"", look.color, look.textColor});
        warmer.faces.push_back({CubeLabels::GetCubeText(2 << i), look.color, look.textColor});
    }
    // The special cubes take their text from CubeFaceText and need one face each, without a blank.
    // With ten numbered looks the warmer ends up with 2 * 10 + 3 = 23 faces.
    for (auto [look, face] : {std::pair{&content.dynamiteLook, CubeFace::Dynamite},
                              std::pair{&content.jokerLook, CubeFace::Joker},
                              std::pair{&content.adCubeLook, CubeFace::AdCube}})
        warmer.faces.push_back({CubeFaceText(face), look->color, look->textColor});
    pools._scoreFlyTemplate = content.scoreFly;
    return pools;
}

}  // namespace

// The content is dereferenced without a check, so a caller has to handle a null from
// LoadContentWithTemplates before coming here.
void BuildGameScene(engine::Scene& scene, std::shared_ptr<const GameContent> content,
                    const std::string& dataDirectory) {
    // DragGesture::Start asks the scene for this system and leaves without listening when it finds
    // none. An input system the scene already has is kept.
    scene.GetOrAddSystem<engine::InputSystem>();
    scene.BeginBuild();

    // Services first: their Start runs before the game controller's, which uses them.
    IntegrationSubsystem& integration = IntegrationSubsystem::Initialize(scene, dataDirectory);
    // A player can touch the house advertisements only where they are drawn.
    integration.interactiveAds = scene.GetSystem<engine::Renderer>() != nullptr;
    // The two pages the windows open, from the same settings.
    const IntegrationSettings defaults;
    // Without loaded settings the reference binds to the local defaults, so both links below
    // always have a source to read from.
    const IntegrationSettings& links = integration.Settings ? *integration.Settings : defaults;
    // Both links are static members, shared by all scenes in the process: building another scene
    // overwrites them.
    RateUsController::STORE_URL = links.storeUrl;
    PrivacyWindowController::TOS_URL = links.privacyPolicyUrl;
    scene.CreateObject("SaveController").AddComponent<SaveController>(dataDirectory);
    engine::GameObject& timers = scene.CreateObject("Timers");
    timers.AddComponent<TimeUtils>();
    auto& clock = timers.AddComponent<GameClock>();

    auto& cfg = scene.CreateObject("MainConfig").AddComponent<MainConfig>();
    FillMainConfig(cfg, *content);
    // The pointers stored by FillMainConfig lead into this object, and the caller may drop its own
    // reference after the build.
    cfg.content = content;

    PoolController& pools = BuildPools(scene, *content);

    engine::GameObject& sound = scene.CreateObject("Sound");
    content->audio.FillAudioData(sound.AddComponent<AudioData>());
    auto& soundController = sound.AddComponent<SoundController>();
    const SceneVisuals visuals = AddSceneVisuals(scene);
    // The pools were created before the visuals, so this link can only be made now.
    pools.decals = &visuals.decals;
    Pictures::SetContentDirectory(content->directory);
    BackgroundController& background = BuildBackground(scene);

    // The game controller and its siblings, found by it when it is created.
    engine::GameObject& game = scene.CreateObject(kGameObjectName);
    // Gameplay's requests to the subsystems above it, answered before anything starts.
    auto& services = game.AddComponent<SceneServices>();
    services.sound = &soundController;
    services.pools = &pools;
    // All() hands over pointers to the services component itself, not copies of its fields. Links
    // set further down, such as windows, items and rateUs, are therefore seen by the game
    // controller although they are still empty at this point.
    auto& gameController = game.AddComponent<GameController>(services.All());
    gameController.config = &cfg;
    clock.game = &gameController;
    services.game = &gameController;
    services.integration = &integration;
    integration.SetGame(gameController);
    soundController.game = &gameController;
    visuals.camera.game = &gameController;
    visuals.scoreFlies.game = &gameController;
    visuals.scoreFlies.pools = &pools;
    auto& level = game.AddComponent<LevelController>(gameController);
    game.AddComponent<InputController>();
    auto& ui = game.AddComponent<UiController>();
    ui.game = &gameController;
    services.windows = &ui;
    auto& items = game.AddComponent<ItemController>(gameController, cfg);
    services.items = &items;
    game.AddComponent<CollapseCubeController>(gameController);
    services.remoteConfig = &game.AddComponent<ABController>();
    services.rateUs = &game.AddComponent<RateUsController>(gameController);
    auto& drag = game.AddComponent<DragGesture>();
    // The relay has to be set before DragGesture starts: its Start adds no listener when the relay
    // is null.
    drag.relay = &game.AddComponent<TouchInputRelay>(gameController);
    drag.level = &level;
    auto& menus = game.AddComponent<MenuFlow>();
    // The builders come last because they take references to components made above, among them the
    // services, the window controller, the items and the background.
    BuildUserInterface(scene, services, gameController, ui, items, menus, *content);
    BuildShop(scene, *content, gameController, ui, background);

    scene.EndBuild();
}

// Gives null both when the scene has no object of that name and when the object carries no game
// controller.
GameController* FindGameController(engine::Scene& scene) {
    engine::GameObject* host = scene.Find(kGameObjectName);
    return host ? host->GetComponent<GameController>() : nullptr;
}

// Templates are built here, while the content can still be changed; BuildGameScene accepts it as
// const. A failed load is passed on as null with no templates built.
std::shared_ptr<GameContent> LoadContentWithTemplates(const std::string& directory) {
    std::shared_ptr<GameContent> content = LoadGameContent(directory);
    if (content) BuildTemplates(*content);
    return content;
}

}  // namespace game
