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

    // Builds the overlay on a canvas of its own.
    static HouseAdOverlay& Create(engine::Scene& scene, bool rewarded, Card card, int level,
                                  float seconds, float closeDelay);

    engine::Signal<> closeClicked;
    engine::Signal<> cardClicked;

    // Follows the advertisement's real seconds on screen.
    void SetElapsed(float elapsed);
    bool closeVisible() const;
    engine::Button* closeButton() const { return _close; }
    engine::Button* cardButton() const { return _card; }

private:
    void Build(bool rewarded, Card card, int level);

    float _seconds = 15, _closeDelay = 5;
    bool _closeShown = false;
    engine::Label* _countdown = nullptr;
    engine::Button* _close = nullptr;
    engine::Button* _card = nullptr;
    engine::RectTransform* _bar = nullptr;
};

}  // namespace game
