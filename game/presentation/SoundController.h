#pragma once

#include "engine/core/Core.h"

namespace game {

// Stand-in for the sound controller until it lands: the calls the game controller makes.
class SoundController : public engine::Component {
public:
    static SoundController* instance;
    bool musicMuted = false;

    SoundController() { instance = this; }
    ~SoundController() override {
        if (instance == this) instance = nullptr;
    }
    void Init() {}
    void MuteMusic(bool mute) { musicMuted = mute; }
};

}  // namespace game
