/*
 * Answers gameplay's requests by forwarding each to the component or subsystem that does the work.
 * Gameplay holds a table of interface pointers that all lead to this one object, so it needs to
 * know none of the receivers. Apart from the social SDK, which is reached statically, a receiver
 * is looked up at the moment of the call and may be absent: the request then does nothing, or
 * returns false or null. A scene with only some of these parts can therefore still run the
 * gameplay code.
 */
#include "game/scene/SceneServices.h"

#include "game/gameplay/GameController.h"
#include "game/integration/ABController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/integration/SocialSdk.h"
#include "game/presentation/CubeEffectPoolController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/TapticsManagerCustom.h"
#include "game/progress/AnalyticsController.h"
#include "game/progress/ItemController.h"
#include "game/progress/RateUsController.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/UiController.h"

namespace game {

// The table can be taken before the links are filled in, since it holds only this object's
// address. It must not be used after the component is gone.
GameplayServices SceneServices::All() {
    GameplayServices all;
    all.startup = this;
    all.hud = this;
    all.music = this;
    all.ads = this;
    all.windows = this;
    all.reports = this;
    all.haptics = this;
    all.effects = this;
    return all;
}

void SceneServices::InitSocialSdk() {
    // The SDK has to be initialised before it can be activated, so on the first run activation
    // waits in the callback. The callback captures nothing and does not depend on this component's
    // lifetime.
    if (SocialSdk::IsInitialized())
        SocialSdk::ActivateApp();
    else
        SocialSdk::Init([] { SocialSdk::ActivateApp(); });
}

void SceneServices::EnableAnalyticsCollection() {
    if (integration) integration->EnableAnalyticsCollection();
}

void SceneServices::RunIntegration() {
    if (integration) integration->Run();
}

// Null has two causes: no integration is linked, or it has no ads service. The service is read
// anew on each call, so one set later is picked up.
IAdsService* SceneServices::Ads() const {
    return integration ? integration->AdsService : nullptr;
}

void SceneServices::UpdateIngameUi() {
    if (IngameUiController* hud = ingameUi.Get()) hud->UpdateIngameUi();
}

void SceneServices::HideIngameUi() {
    if (IngameUiController* hud = ingameUi.Get()) hud->Hide();
}

void SceneServices::InitSound() {
    if (SoundController* s = sound.Get()) s->Init();
}

void SceneServices::MuteMusic(bool mute) {
    if (SoundController* s = sound.Get()) s->MuteMusic(mute);
}

// The signal belongs to the ads service, so the caller has to check for null before subscribing.
engine::Signal<bool>* SceneServices::OnMuteGame() {
    IAdsService* ads = Ads();
    return ads ? &ads->OnMuteGame() : nullptr;
}

void SceneServices::InitBoosters(LevelController& levelController) {
    ItemController* boosters = items.Get();
    if (!boosters) return;
    // Boosters are initialised before the HUD receives its bombs and hearts. A missing HUD does
    // not stop the boosters, but without boosters the HUD's items are left alone too.
    boosters->Init(&levelController);
    if (IngameUiController* hud = ingameUi.Get()) hud->InitItems(boosters->bombs, boosters->hearts);
}

void SceneServices::InitRemoteConfig(const std::function<void()>& onReady) {
    // Without a remote configuration component, onReady is not called from here.
    if (ABController* ab = remoteConfig.Get()) ab->Init(onReady);
}

bool SceneServices::ShowVideo(bool rewarded, const std::string& placement,
                              std::function<void()> rewardCallback, bool ignoreTimeout) {
    IAdsService* ads = Ads();
    // With no ads service the result is false and the reward callback is dropped uncalled; it is
    // moved only once a service is there to take it.
    return ads && ads->ShowVideo(rewarded, placement, std::move(rewardCallback), ignoreTimeout);
}

void SceneServices::ShowBanner() {
    if (IAdsService* ads = Ads()) ads->ShowBanner();
}

// Without a window controller this and the two queries below report that nothing is open.
bool SceneServices::AnyWindowIsActive() const {
    const UiController* ui = windows.Get();
    return ui && ui->anyWindowIsActive;
}

bool SceneServices::IsLoseWindowActive() const {
    const UiController* ui = windows.Get();
    return ui && ui->IsLoseWindowActive();
}

bool SceneServices::IsShopOpen() const {
    const UiController* ui = windows.Get();
    return ui && ui->IsShopOpen();
}

void SceneServices::CloseAllWindows() {
    if (UiController* ui = windows.Get()) ui->CloseAllWindows();
}

// No prompt component counts as no need to ask, here and in the time-based check.
bool SceneServices::NeedToShowRateUsLevel(int level) {
    const RateUsController* prompt = rateUs.Get();
    return prompt && prompt->NeedToShowRateUsLevel(level);
}

bool SceneServices::NeedToShowRateUsTime(int level) {
    const RateUsController* prompt = rateUs.Get();
    return prompt && prompt->NeedToShowRateUsTime(level);
}

void SceneServices::ReportPlayTime(int seconds) {
    if (game) AnalyticsController::ReportPlayTime(*game, seconds);
}

void SceneServices::ReportToAllBackEnds(const std::string& eventType) {
    if (integration) integration->ReportToAllBackEnds(eventType);
}

void SceneServices::Heavy() {
    if (game) TapticsManagerCustom::Heavy(game->gameData);
}

void SceneServices::Medium() {
    if (game) TapticsManagerCustom::Medium(game->gameData);
}

void SceneServices::Light() {
    if (game) TapticsManagerCustom::Light(game->gameData);
}

// Callers check the result in any case, as the controller's own dictionary is passed on as it is.
engine::PoolDictionary* SceneServices::ObjectPool() {
    const PoolController* controller = pools.Get();
    return controller ? controller->pools() : nullptr;
}

void SceneServices::SpawnCubeEffect(const std::string& pool, engine::Transform& target) {
    engine::PoolDictionary* dictionary = ObjectPool();
    if (!dictionary) return;
    engine::GameObject* fx = dictionary->Spawn(pool);
    if (!fx) return;
    // The follower is given the target's address, not its current position. An effect without this
    // component is still spawned, but is tied to nothing.
    if (auto* follower = fx->GetComponent<CubeEffectPoolController>()) follower->target = &target;
}

engine::GameObject* SceneServices::SpawnEffect(const engine::Template& tmpl,
                                               engine::Vector3 position,
                                               engine::Transform* parent) {
    engine::PoolDictionary* dictionary = ObjectPool();
    // Pools are found by the template's name, not its identity. When there is no match the effect
    // is skipped; no unpooled copy is made in its place.
    engine::ObjectPool* pool = dictionary ? dictionary->Get(tmpl.name) : nullptr;
    if (!pool) return nullptr;
    // Posed as a fresh copy would be: unrotated under its parent.
    const engine::Quaternion rotation =
        parent ? parent->rotation() : engine::Quaternion::Identity();
    // With a parent turned by 90 degrees the effect is spawned at 90 degrees as well, which leaves
    // it at zero relative to that parent.
    return pool->Spawn(position, rotation, parent);
}

}  // namespace game
