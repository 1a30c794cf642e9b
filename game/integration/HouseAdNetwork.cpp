#include "game/integration/HouseAdNetwork.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "game/integration/HouseAdOverlay.h"
#include "game/integration/OverlayUi.h"

namespace game {

namespace {

using engine::Color;
namespace ui = OverlayUi;

constexpr float kInitSeconds = 0.1f;
// Between the show request and the advertisement on screen: the game waits, frozen.
constexpr float kBringUpSeconds = 0.25f;
constexpr float kHeadlessClickAt = 1.f;
constexpr int kBannerSortingOrder = 900;
constexpr int kDebuggerSortingOrder = 1100;

}  // namespace

HouseAdNetwork::HouseAdNetwork(IntegrationSettings settings) : _settings(std::move(settings)) {
    // The descriptions of the advertisement showing are kept, with room for any unit's names.
    for (AdInfo* info : {&_show.info, &_scratchInfo})
        for (std::string* s : {&info->adUnitIdentifier, &info->networkName, &info->placement})
            s->reserve(64);
}

// A negative delay counts as 0. A callback queued while Update runs the due ones waits for the
// next Update, even with 0, as those are already picked out.
void HouseAdNetwork::After(float seconds, std::function<void()> fn) {
    _pending.push_back({_clock + std::max(0.f, seconds), std::move(fn)});
}

// The due callbacks move to _due before the first one runs, since a callback may push to _pending
// and make its iterators invalid. They run in the order they were queued, not by due time.
void HouseAdNetwork::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    _clock += dt;
    // Callbacks may schedule more; those wait for their own time.
    _due.clear();
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= _clock) {
            _due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : _due)
        p.fn();
    _due.clear();
    // This comes after the callbacks, so an advertisement displayed in this frame already counts
    // this frame's dt.
    if (_show.active && _show.displayed) Advance(dt);
}

// Game time must not stay at 0 when this component goes away with an advertisement on screen.
void HouseAdNetwork::OnDestroy() {
    if (_show.active && _show.displayed) engine::Time::SetTimeScale(_heldTimeScale);
}

void HouseAdNetwork::InitializeSdk() {
    After(kInitSeconds, [this] {
        // Set before the signal, so that a listener asking IsInitialized gets true.
        _initialized = true;
        // Made now, hidden, so that no advertisement builds its screen during play, and the
        // banner waits built for its unit to load.
        Overlay();
        // Called for its effect alone: it fills the cached country code before play.
        CountryCode();
        if (!_banner) {
            BuildBanner();
            _banner->SetActive(false);
        }
        sdkInitialized.Invoke();
    });
}

std::string HouseAdNetwork::CountryCode() const {
    // Read once: asking the platform for its locale builds strings every time.
    if (!_countryCode) _countryCode = engine::DeviceLocale::Current().countryCode;
    return *_countryCode;
}

// The draw lies between 0 and 1, so a rate of 0.3 fills about three loads in ten and a rate of 0
// none. The test for 1 covers a float draw that rounds up to 1. _random starts from a fixed seed,
// so each run repeats the same sequence of draws.
bool HouseAdNetwork::Fills() {
    if (_settings.houseAdHeadlessOutcome == "not_filled") return false;
    return std::uniform_real_distribution<float>(0.f, 1.f)(_random) < _settings.houseAdFillRate ||
           _settings.houseAdFillRate >= 1.f;
}

// ---------------------------------------------------------------------------------------------
// Full-screen units

void HouseAdNetwork::Load(Unit& unit, bool rewarded) {
    // A request during a load or after it is dropped, with no signal of its own.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Ready) return;
    unit.state = UnitState::Loading;
    // Captures small enough for std::function's own room: no allocation per load.
    After(_settings.houseAdLoadSeconds, [this, rewarded] {
        Unit& unit = rewarded ? _rewarded : _interstitial;
        if (unit.state != UnitState::Loading) return;
        AdInfo& info = _scratchInfo;
        info.adUnitIdentifier = unit.id;
        info.networkName = NETWORK_NAME;
        info.placement.clear();
        info.revenue = -1;
        if (!Fills()) {
            unit.state = UnitState::Idle;
            (rewarded ? rewardedLoadFailed : interstitialLoadFailed)
                .Invoke(unit.id, _settings.houseAdNoFillErrorCode);
            return;
        }
        // The state changes before the signal, here and on failure, so a listener can show the
        // advertisement or load again at once.
        unit.state = UnitState::Ready;
        (rewarded ? rewardedLoaded : interstitialLoaded).Invoke(info);
    });
}

void HouseAdNetwork::LoadInterstitial(const std::string& unit) {
    _interstitial.id = unit;
    Load(_interstitial, false);
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& unit) const {
    return _interstitial.id == unit && _interstitial.state == UnitState::Ready;
}

void HouseAdNetwork::ShowInterstitial(const std::string& unit, const std::string& placement) {
    _interstitial.id = unit;
    Show(_interstitial, false, placement);
}

void HouseAdNetwork::LoadRewardedAd(const std::string& unit) {
    _rewarded.id = unit;
    Load(_rewarded, true);
}

bool HouseAdNetwork::IsRewardedAdReady(const std::string& unit) const {
    return _rewarded.id == unit && _rewarded.state == UnitState::Ready;
}

void HouseAdNetwork::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    _rewarded.id = unit;
    Show(_rewarded, true, placement);
}

void HouseAdNetwork::Show(Unit& unit, bool rewarded, const std::string& placement) {
    ErrorSignal& failed = rewarded ? rewardedFailedToDisplay : interstitialFailedToDisplay;
    // With another advertisement active the request fails, but a Ready unit stays Ready and can be
    // shown later.
    const bool ready = unit.state == UnitState::Ready && !_show.active;
    if (ready) unit.state = UnitState::Idle;  // the advertisement leaves its unit
    // A failure is told later, as a success is, not from inside the call. With "failed_to_display"
    // a Ready unit has already gone to Idle, so it must be loaded again. The identifier is copied,
    // as the unit may have a new one by then.
    if (!ready || _settings.houseAdHeadlessOutcome == "failed_to_display") {
        After(kBringUpSeconds, [&failed, id = unit.id, code = _settings.houseAdDisplayErrorCode] {
            failed.Invoke(id, code);
        });
        return;
    }
    ResetShow();
    _show.active = true;
    _show.rewarded = rewarded;
    _show.info.adUnitIdentifier = unit.id;
    _show.info.networkName = NETWORK_NAME;
    _show.info.placement = placement;
    _show.info.revenue = _settings.houseAdRevenueUsd;
    // Cards alternate, shop first. The first showing makes _shows 1 and passes level 2; the first
    // level card, on the second showing, says 3.
    const auto card =
        (_shows++ % 2 == 0) ? HouseAdOverlay::Card::Shop : HouseAdOverlay::Card::Level;
    Overlay().Present(rewarded, card, _shows + 1, _settings.houseAdSeconds,
                      _settings.houseAdCloseDelaySeconds);
    // The overlay was set to second 0 above; its time starts to count once Display has run.
    After(kBringUpSeconds, [this] { Display(); });
}

// The handle gives null once the overlay is gone, and then a new one is made and connected.
// Advance, CloseAd and Finish ask the handle directly, so they never build an overlay just to
// update or hide it.
HouseAdOverlay& HouseAdNetwork::Overlay() {
    if (HouseAdOverlay* o = _overlay.Get()) return *o;
    HouseAdOverlay& made = HouseAdOverlay::Create(scene());
    made.closeClicked.AddListener(this, [this] { CloseAd(); });
    made.cardClicked.AddListener(this, [this] { ClickAd(); });
    _overlay = &made;
    return made;
}

void HouseAdNetwork::Display() {
    if (!_show.active) return;
    _show.displayed = true;
    // Listeners may start another advertisement; they are told of this one.
    AdInfo& info = _scratchInfo;
    info = _show.info;
    (_show.rewarded ? rewardedDisplayed : interstitialDisplayed).Invoke(info);
    (_show.rewarded ? rewardedRevenuePaid : interstitialRevenuePaid).Invoke(info);
    // The game behind the advertisement stands still until it closes.
    _heldTimeScale = engine::Time::timeScale();
    // Update runs on unscaled time, so the advertisement goes on at scale 0.
    engine::Time::SetTimeScale(0);
}

void HouseAdNetwork::Advance(float dt) {
    _show.elapsed += dt;
    const float t = _show.elapsed;
    if (HouseAdOverlay* o = _overlay.Get()) o->SetElapsed(t);
    const std::string& outcome = _settings.houseAdHeadlessOutcome;
    // Only a known watching outcome earns the reward; anything else closes early.
    const bool watches = outcome == "watched" || outcome == "clicked";
    if (!interactive && !watches && t >= _settings.houseAdCloseDelaySeconds) {
        Finish();
        return;
    }
    if (_show.rewarded && !_show.rewardGranted && t >= _settings.houseAdSeconds) GrantReward();
    if (interactive) return;
    if (outcome == "clicked" && !_show.clicked && t >= kHeadlessClickAt) ClickAd();
    if (t >= _settings.houseAdSeconds) Finish();
}

void HouseAdNetwork::GrantReward() {
    _show.rewardGranted = true;
    rewardedReceivedReward.Invoke(_show.info, "reward", 1);
}

// The overlay's card and the headless outcome both come here; the clicked flag lets one click
// count per showing.
void HouseAdNetwork::ClickAd() {
    if (!_show.active || !_show.displayed || _show.clicked) return;
    _show.clicked = true;
    (_show.rewarded ? rewardedClicked : interstitialClicked).Invoke(_show.info);
}

void HouseAdNetwork::CloseAd() {
    if (!_show.active || !_show.displayed) return;
    // The button stays hidden until the close delay has passed, but this method is public, so the
    // delay is tested again.
    if (HouseAdOverlay* o = _overlay.Get(); o && !o->closeVisible()) return;
    Finish();
}

void HouseAdNetwork::Finish() {
    if (!_show.active) return;
    // The held value, not simply 1: a game that ran at 0.5 goes back to 0.5.
    engine::Time::SetTimeScale(_heldTimeScale);
    if (HouseAdOverlay* o = _overlay.Get()) o->Hide();
    // Copied out before ResetShow clears _show. The signal comes last, with _show inactive, so a
    // listener may show the next advertisement at once.
    const bool rewarded = _show.rewarded;
    AdInfo& info = _scratchInfo;
    info = _show.info;
    ResetShow();
    (rewarded ? rewardedHidden : interstitialHidden).Invoke(info);
}

// Back to no advertisement, keeping the record's strings for the next one.
void HouseAdNetwork::ResetShow() {
    // Assigning a fresh Showing alone would also replace the strings and lose their room, so the
    // info is moved out and back. Its old text stays until Show writes over it.
    AdInfo info = std::move(_show.info);
    _show = Showing{};
    _show.info = std::move(info);
}

// ---------------------------------------------------------------------------------------------
// Banner

void HouseAdNetwork::CreateBanner(const std::string& unit, BannerPosition) {
    _bannerUnit = unit;
    // A banner does not use Fills: the fill rate has no effect on it, and "not_filled" alone makes
    // it fail.
    After(_settings.houseAdLoadSeconds, [this] {
        if (_settings.houseAdHeadlessOutcome == "not_filled") {
            bannerLoadFailed.Invoke(_bannerUnit, _settings.houseAdNoFillErrorCode);
            return;
        }
        _bannerLoaded = true;
        // Built hidden now rather than at its first showing, in play.
        if (!_banner) {
            BuildBanner();
            _banner->SetActive(_bannerVisible);
        }
        bannerLoaded.Invoke(AdInfo{_bannerUnit, NETWORK_NAME, "banner", -1});
    });
}

void HouseAdNetwork::ShowBanner(const std::string& unit) {
    // A request before the banner has loaded is dropped, not remembered, so it must be made again
    // after bannerLoaded.
    if (!_bannerLoaded || unit != _bannerUnit) return;
    if (!_banner) BuildBanner();
    _banner->SetActive(true);
    _bannerVisible = true;
}

void HouseAdNetwork::HideBanner(const std::string& unit) {
    if (unit != _bannerUnit) return;
    if (_banner) _banner->SetActive(false);
    _bannerVisible = false;
}

void HouseAdNetwork::BuildBanner() {
    engine::GameObject& root = ui::MakeCanvas(scene(), "HouseBanner", kBannerSortingOrder);
    engine::Image& strip = ui::MakeImage(root, "strip", {0, 0}, {1, 0}, {0, kBannerHeight / 2},
                                         {0, kBannerHeight}, Color::FromHex(0x1E2A5A));
    engine::GameObject& s = strip.gameObject();
    ui::MakeImage(s, "edge", {0, 1}, {1, 1}, {0, -3}, {0, 6}, Color::FromHex(0xFFD54F))
        .raycastTarget = false;
    engine::Image& tag =
        ui::MakeImage(s, "tag", {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 56}, Color::FromHex(0xFFD54F));
    tag.raycastTarget = false;
    ui::MakeLabel(tag.gameObject(), "text", {0, 0}, {80, 44}, "AD", 36, Color::FromHex(0x1E2A5A));
    ui::MakeLabel(s, "title", {40, 0}, {760, 100},
                  ui::Text("SHOP_SPECIAL_OFFER") + " · " + ui::Text("SHOP"), 60, {1, 1, 1, 1});
    _banner = &root;
}

// ---------------------------------------------------------------------------------------------
// Mediation debugger: each unit's state, without its identifier.

const char* HouseAdNetwork::StateName(UnitState s) {
    switch (s) {
        case UnitState::Idle:
            return "not loaded";
        case UnitState::Loading:
            return "loading";
        case UnitState::Ready:
            return "ready";
    }
    return "";
}

// The lines are made once from the present state and do not change while the panel is open; a new
// call replaces the panel.
void HouseAdNetwork::ShowMediationDebugger() {
    if (engine::GameObject* old = _debugger.Get()) engine::Destroy(old);
    engine::GameObject& root = ui::MakeCanvas(scene(), "MediationDebugger", kDebuggerSortingOrder);
    ui::MakeImage(root, "backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.8f});
    engine::Image& panel = ui::MakeImage(root, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {900, 900}, Color::FromHex(0x263238));
    engine::GameObject& p = panel.gameObject();
    const std::string lines[] = {
        std::string("SDK: ") + (_initialized ? "initialised" : "not initialised"),
        std::string("Interstitial: ") + StateName(_interstitial.state),
        std::string("Rewarded: ") + StateName(_rewarded.state),
        std::string("Banner: ") + (_bannerVisible  ? "shown"
                                   : _bannerLoaded ? "loaded"
                                                   : "not loaded"),
        std::string("Advertisement on screen: ") + (_show.active ? "yes" : "no"),
    };
    // The five lines stand at 320, 200, 80, -40 and -160.
    float y = 320;
    for (const std::string& line : lines) {
        ui::MakeLabel(p, "line", {0, y}, {800, 90}, line, 52, {1, 1, 1, 1});
        y -= 120;
    }
    engine::Button& close = ui::MakeButton(p, "close", {0.5f, 0}, {0, 110}, {360, 120},
                                           Color::FromHex(0xE53935), ui::Text("CLOSE"));
    // The handle is asked at the click, so a panel already destroyed is left alone.
    close.onClick.AddListener(this, [this] {
        if (engine::GameObject* d = _debugger.Get()) engine::Destroy(d);
    });
    _debugger = &root;
}

}  // namespace game
