#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// The full-screen house advertisement: a card promoting the shop or the next level over a
// dark backdrop that takes every touch, a countdown, a close control that appears after the
// close delay and, for rewarded advertisements, a bar filling up to the reward. A touch on the
// card counts as a click; it opens nothing.
class HouseAdOverlay : public engine::Component {
public:
    enum class Card { Shop, Level };

    static constexpr int kSortingOrder = 1000;

    // Builds the overlay, hidden, on a canvas of its own; each advertisement then presents
    // it again, so showing one makes no objects.
    static HouseAdOverlay& Create(engine::Scene& scene);

    // Shows the overlay for one advertisement, from its first second.
    void Present(bool rewarded, Card card, int level, float seconds, float closeDelay);
    void Hide();

    engine::Signal<> closeClicked;
    engine::Signal<> cardClicked;

    // Follows the advertisement's real seconds on screen.
    void SetElapsed(float elapsed);
    bool closeVisible() const;
    engine::Button* closeButton() const { return _close; }
    engine::Button* cardButton() const { return _card; }

private:
    void Build();

    float _seconds = 15, _closeDelay = 5;
    bool _rewarded = false;
    bool _closeShown = false;
    engine::Label* _countdown = nullptr;
    engine::Label* _title = nullptr;
    engine::Label* _subtitle = nullptr;
    engine::Button* _close = nullptr;
    engine::Button* _card = nullptr;
    engine::RectTransform* _bar = nullptr;
    engine::GameObject* _shopTiles = nullptr;
    engine::GameObject* _levelTiles = nullptr;
    engine::GameObject* _rewardTrack = nullptr;
    // The texts, looked up once; the level title is built in its own kept buffer.
    std::string _shopTitle, _shopSubtitle, _levelSubtitle, _levelTitle, _titleText;
};

}  // namespace game
