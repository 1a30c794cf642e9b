/*
 * Plays the game by feeding pointer events, one state-machine step per update: wait for a cube in
 * hand, think for a random time, slide to the aim, release, then count the shot if it fired.
 * Windows come before that loop except during a drag, whose press has to be released first. The
 * dice for a window are rolled once per showing, and a button tap is a press in one update and a
 * release in the next. Delays run on game time, and a zero time scale halts the bot. Cubes and the
 * level are looked up afresh at the step that needs them.
 */
#include "app/twofold/Autoplay.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/progress/ItemController.h"
#include "game/scene/DragGesture.h"
#include "game/ui/BigCubeCollapsedWindow.h"
#include "game/ui/CubeCollapsedWindow.h"
#include "game/ui/ExitWindow.h"
#include "game/ui/GetItemWindow.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/Star.h"
#include "game/ui/UiController.h"

namespace app {

namespace {
// A matching cube this close to the firing line is no target: it sits in the lose zone's
// reach and a shot would only push into it.
constexpr float kMinAhead = 1.5f;

// Null while there is no game controller, so callers check the result before using it.
game::LevelController* Level() {
    auto* gc = game::GameController::instance;
    return gc ? gc->levelController : nullptr;
}
}  // namespace

// A negative limit never finishes. With a limit of 3 and the third shot at 20.0 s, this turns true
// at 21.5 s of game time.
bool Autoplay::done() const {
    return _shotLimit >= 0 && _shots >= _shotLimit &&
           engine::Time::time() >= _lastShotAt + kSettleAfterLastShot;
}

// Null also covers a failed level, disabled firing and a cube that is already clearing. The
// pointer is good for the current step only: ask again after a delay, as the cube may have gone
// meanwhile.
game::Cube* Autoplay::CubeInHand() const {
    game::LevelController* lc = Level();
    if (!lc || lc->isFailed() || lc->fireDisabled()) return nullptr;
    game::Cube* c = lc->cubeInHand();
    return c && c->moving && !c->clearing ? c : nullptr;
}

// Leaves x untouched when it returns false, so callers must test the result first.
bool Autoplay::FindTarget(const game::LevelField& field, const game::Cube& inHand, float& x) {
    if (!field.point1 || !field.point2) return false;
    // A cube scaled above 1 has less room to slide, so both borders move inwards by the excess.
    // With borders at -2 and 2 and a scale of 1.5, the aim stays within -1.5 to 1.5. Here point1
    // is the right border and point2 the left.
    const float grow = inHand.defaultScale.x - 1;
    const float right = field.point1->position().x - grow;
    const float left = field.point2->position().x + grow;
    const float lineZ = inHand.transform().position().z;
    bool found = false;
    float bestZ = 0;
    for (const auto& h : field.cubes) {
        const game::Cube* c = h.Get();
        if (!c || c == &inHand || c->number != inHand.number || !c->CanBeTarget() ||
            !c->gameObject().activeInHierarchy())
            continue;
        const engine::Vector3 p = c->transform().position();
        if (p.z < lineZ + kMinAhead || p.x < left || p.x > right) continue;
        // The found flag marks the first candidate, since a bestZ of 0 could be a real position.
        // On equal z the earlier cube in the list stays chosen.
        if (!found || p.z < bestZ) {
            found = true;
            bestZ = p.z;
            x = p.x;
        }
    }
    return found;
}

// A missing border counts as 0 here, whereas FindTarget gives up without both, so the shot then
// falls back to the random spot.
float Autoplay::ChooseAim(const game::LevelField& field, const game::Cube& inHand) {
    const float grow = inHand.defaultScale.x - 1;
    const float right = field.point1 ? field.point1->position().x - grow : 0;
    const float left = field.point2 ? field.point2->position().x + grow : 0;
    float x = 0;
    // With the default missChance of 0.1, about one shot in ten skips the search and goes to a
    // random spot.
    const bool careless = engine::Random::Range(0.f, 1.f) < _skill.missChance;
    if (careless || !FindTarget(field, inHand, x)) return engine::Random::Range(left, right);
    x += engine::Random::Range(-_skill.aimError, _skill.aimError);
    // Clamping comes after the error is added, because the error can carry the aim past a border:
    // 1.4 plus 0.3 is 1.7, which a right limit of 1.5 brings back to 1.5.
    return engine::Mathf::Clamp(x, left, right);
}

// True means the booster was invoked and the cube in hand may have changed, so the caller must
// drop its cube pointer and start over. A bomb or joker already in hand is fired rather than
// swapped for another booster.
bool Autoplay::MaybeUseBooster(const game::LevelField& field, const game::Cube& inHand) {
    game::ItemController* items = game::ItemController::instance;
    if (!items || dynamic_cast<const game::Dynamite*>(&inHand) ||
        dynamic_cast<const game::Joker*>(&inHand))
        return false;
    if (engine::Random::Range(0.f, 1.f) >= _skill.boosterChance) return false;
    float x = 0;
    // Only the yes or no of the search matters here; the x it finds is dropped, and the aim is
    // worked out again for the next cube in hand.
    game::ItemData& booster = FindTarget(field, inHand, x) ? items->bombs : items->hearts;
    // The booster panel's tap: a special cube in hand, or the offer of more when none is left.
    booster.use.Invoke();
    return true;
}

void Autoplay::Feed(int phase, engine::Vector2 at) {
    auto* input = scene().GetSystem<engine::InputSystem>();
    if (!input) return;
    engine::PointerEvent e;
    e.phase = static_cast<engine::PointerPhase>(phase);
    e.position = at;
    // Events carry real time, while the bot's own delays use game time; don't compare the two.
    e.time = engine::Time::realtimeSinceStartup();
    input->Feed(e);
}

// Sends only the press. The release follows from the next UpdateWindows call, which needs
// _tapPhase and _tapAt left as they are set here.
void Autoplay::Tap(engine::Vector2 at) {
    _tapAt = at;
    _tapPhase = 1;
    Feed(static_cast<int>(engine::PointerPhase::Down), at);
}

bool Autoplay::UpdateWindows() {
    // The release goes out before any window is looked up, so the finger comes up even if the
    // press closed the window. Clearing _buttonSeen makes the same button wait its full reading
    // time again before a second tap.
    if (_tapPhase == 1) {
        Feed(static_cast<int>(engine::PointerPhase::Up), _tapAt);
        _tapPhase = 0;
        _buttonSeen = nullptr;
        return true;
    }
    engine::Component* target = nullptr;
    const void* window = WindowUp(target);
    // Forgetting the window here lets its next showing roll new dice, even though the pointer will
    // be the same.
    if (!window) {
        _windowUp = nullptr;
        _buttonSeen = nullptr;
        return false;
    }
    if (window != _windowUp) {
        // A new window: the bot makes up its mind once per showing.
        _windowUp = window;
        auto* ui = game::UiController::instance;
        // The ui pointer needs no check: WindowUp returns a window only when the controller
        // exists.
        if (window == ui->loseWindow.Get())
            _wantsRevive = engine::Random::Range(0.f, 1.f) < kReviveChance;
        if (window == ui->rateUsWindow.Get())
            _rating = engine::Random::Range(0.f, 1.f) < kCloseRateUsChance
                          ? 0
                          : engine::Random::Range(1, 5);
        if (window == ui->cubeCollapsedWindow.Get() || window == ui->getItemWindow.Get()) {
            _wantsWatch = engine::Random::Range(0.f, 1.f) < kWatchChance;
            _watchTried = false;
        }
    }
    // A window without a usable button, for instance one still growing in, still holds the bot
    // back from the board.
    if (!target) {
        _buttonSeen = nullptr;
        return true;
    }
    // Each control is tapped on its rectangle on the screen, a moment after it came up, as a
    // player reads before tapping.
    const float now = engine::Time::time();
    // The reading time restarts whenever the target changes, so on the rate-us prompt the star and
    // then the rate button each get their own wait. A button first seen at 10.0 s is tapped in the
    // first update from 10.8 s on.
    if (_buttonSeen != target) {
        _buttonSeen = target;
        _buttonSeenAt = now;
    }
    if (now >= _buttonSeenAt + kReadButtonFor) {
        // An advertisement that does not pay leaves its offer up: then the bot skips.
        if (target == WatchButton()) _watchTried = true;
        Tap(target->GetComponent<engine::RectTransform>()->screenRect().center());
    }
    return true;
}

namespace {
// Accepts null, so a failed dynamic_cast in WindowUp simply counts as a window that is not up.
bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}
// A control the bot can tap: up, interactable and done growing in.
bool Usable(const engine::Selectable* s) {
    return s && s->IsInteractable() && s->gameObject().activeInHierarchy() &&
           s->transform().localScale().x > 0.9f;
}
engine::Component* IfUsable(engine::Selectable* s) {
    return Usable(s) ? s : nullptr;
}
}  // namespace

// The order of the checks decides which window is answered when several are up. A returned window
// with a null target means wait; a null return means the board is free. The result serves for
// identity comparison only, which is why it can be a component or, for the privacy window, a game
// object.
const void* Autoplay::WindowUp(engine::Component*& target) const {
    auto* ui = game::UiController::instance;
    if (!ui) return nullptr;
    if (auto* w = static_cast<game::ExitWindow*>(ui->exitWindow.Get()); Shown(w)) {
        target = IfUsable(w->noButton.Get());
        return w;
    }
    if (engine::GameObject* go = ui->privacyWindow.Get(); go && go->activeInHierarchy()) {
        if (auto* w = go->GetComponent<game::PrivacyWindowController>())
            target = IfUsable(w->okButton.Get());
        return go;
    }
    if (game::Window* w = ui->rateUsWindow.Get(); Shown(w)) {
        target = RateUsTarget();
        return w;
    }
    if (auto* w = static_cast<game::SettingsWindow*>(ui->settingsWindow.Get()); Shown(w)) {
        target = IfUsable(w->okButton.Get());
        return w;
    }
    if (game::SettingsMainMenuWindow* w = ui->settingsMainMenuWindow.Get(); Shown(w)) {
        target = IfUsable(w->okButton.Get());
        return w;
    }
    if (auto* w = static_cast<game::MainMenuWindow*>(ui->mainMenuWindow.Get()); Shown(w)) {
        target = IfUsable(w->playButton.Get());
        return w;
    }
    if (auto* w = dynamic_cast<game::BigCubeCollapsedWindow*>(ui->bigCubeCollapsedWindow.Get());
        Shown(w)) {
        // The window has two possible OK buttons; the second is tried only when the first can't be
        // tapped.
        target = IfUsable(w->bigCubeOkButton.Get());
        if (!target) target = IfUsable(w->winOkButton.Get());
        return w;
    }
    if (auto* w = dynamic_cast<game::CubeCollapsedWindow*>(ui->cubeCollapsedWindow.Get());
        Shown(w)) {
        target = OfferTarget(w->rewardButton.Get(), w->skipButton.Get());
        return w;
    }
    if (auto* w = dynamic_cast<game::GetItemWindow*>(ui->getItemWindow.Get()); Shown(w)) {
        target = OfferTarget(w->okButton.Get(), w->closeButton.Get());
        return w;
    }
    if (game::LoseWindow* w = ui->loseWindow.Get(); Shown(w)) {
        target = LoseWindowTarget();
        return w;
    }
    return nullptr;
}

engine::Component* Autoplay::OfferTarget(engine::Selectable* watch,
                                         engine::Selectable* skip) const {
    // Falls through to skip when the dice said skip, when watching was tried already, or when the
    // watch button isn't usable.
    if (_wantsWatch && !_watchTried && Usable(watch)) return watch;
    return IfUsable(skip);
}

// UpdateWindows compares its target with this to notice that it is about to tap the watch button.
// The two offers are tested in the same order as in WindowUp.
const engine::Component* Autoplay::WatchButton() const {
    auto* ui = game::UiController::instance;
    if (auto* w = dynamic_cast<game::CubeCollapsedWindow*>(ui->cubeCollapsedWindow.Get()); Shown(w))
        return w->rewardButton.Get();
    if (auto* w = dynamic_cast<game::GetItemWindow*>(ui->getItemWindow.Get()); Shown(w))
        return w->okButton.Get();
    return nullptr;
}

// Revive while offered (if the bot chose to), else skip or next level, whichever shows.
engine::Component* Autoplay::LoseWindowTarget() const {
    // Called only from WindowUp once the lose window is known to be shown, so neither pointer is
    // checked.
    game::LoseWindow* w = game::UiController::instance->loseWindow.Get();
    if (game::LoseWindowAdPanel* panel = w->adPanel.Get(); Shown(panel)) {
        if (_wantsRevive && Usable(panel->reviveButton.Get())) return panel->reviveButton.Get();
        if (!_wantsRevive && Usable(panel->skipButton.Get())) return panel->skipButton.Get();
    }
    return IfUsable(w->nextLevelButton.Get());
}

// The star of the bot's rating until as many are on, then the rate button; or the close
// button.
engine::Component* Autoplay::RateUsTarget() const {
    auto* w = static_cast<game::RateUsWindow*>(game::UiController::instance->rateUsWindow.Get());
    if (_rating == 0) return IfUsable(w->closeButton.Get());
    // Ratings count from 1 and the stars array from 0: for a rating of 3 the bot taps stars[2]
    // until StarsOn reports 3, then moves on to the rate button.
    if (w->StarsOn() != _rating) {
        game::Star* star = w->stars[static_cast<std::size_t>(_rating - 1)].Get();
        return star ? IfUsable(star->toggle.Get()) : nullptr;
    }
    return IfUsable(w->rateUsButton.Get());
}

void Autoplay::Update() {
    using engine::PointerPhase;
    if (engine::Time::timeScale() == 0) return;
    // A drag under way ends first (its release reaches no board under a window).
    if (_step != Step::Dragging && UpdateWindows()) return;
    const float now = engine::Time::time();
    switch (_step) {
        case Step::Waiting:
            // The limit blocks new shots only; windows are still answered above.
            if (_shotLimit >= 0 && _shots >= _shotLimit) return;
            if (!CubeInHand()) return;
            _actAt = now + engine::Random::Range(_skill.thinkMin, _skill.thinkMax);
            _step = Step::Thinking;
            return;
        case Step::Thinking: {
            if (now < _actAt) return;
            game::Cube* c = CubeInHand();
            game::LevelController* lc = Level();
            game::LevelField* field = lc ? lc->levelField() : nullptr;
            // The cube was present when thinking began, but the level may have failed or changed
            // since, so it is checked again.
            if (!c || !field) {
                _step = Step::Waiting;
                return;
            }
            if (MaybeUseBooster(*field, *c)) {
                _step = Step::Waiting;  // aim whatever is in hand now
                return;
            }
            const float aim = ChooseAim(*field, *c);
            // The scene's drag set-up keeps the cube under the finger: slide as far on screen
            // as the cube has to go.
            float perUnit = game::DragGesture::ScreenPixelsPerUnit(scene(), Level());
            // Written as a negated comparison so that NaN is caught along with zero and negative
            // values.
            if (!(perUnit > 0)) perUnit = game::LevelController::kPixelsPerUnit;
            const float pixels = (aim - c->transform().position().x) * perUnit;
            // At least one frame, as the slide is divided by this number.
            const int frames = _skill.dragFrames > 0 ? _skill.dragFrames : 1;
            // Press low on the screen so the whole slide stays inside it.
            _at = {_screen.x * 0.5f - pixels * 0.5f, _screen.y * 0.85f};
            _dragStep = pixels / static_cast<float>(frames);
            _dragLeft = frames;
            Feed(static_cast<int>(PointerPhase::Down), _at);
            _step = Step::Dragging;
            return;
        }
        case Step::Dragging:
            // Six drag frames give six moves, and the release goes out in the update after the
            // last one, at the final position.
            if (_dragLeft > 0) {
                --_dragLeft;
                _at.x += _dragStep;
                Feed(static_cast<int>(PointerPhase::Move), _at);
                return;
            }
            Feed(static_cast<int>(PointerPhase::Up), _at);
            _step = Step::Released;
            return;
        case Step::Released:
            // The release took effect at the start of this frame; count it only if it fired.
            if (game::LevelController* lc = Level(); lc && lc->cubeFired()) {
                ++_shots;
                _lastShotAt = now;
            }
            // A release that fired nothing is not counted; the bot simply tries again with
            // whatever is in hand.
            _step = Step::Waiting;
            return;
    }
}

}  // namespace app
