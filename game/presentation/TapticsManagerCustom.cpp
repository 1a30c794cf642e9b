#include "game/presentation/TapticsManagerCustom.h"

namespace game::TapticsManagerCustom {

namespace {
int g_pulses = 0;
}

void Heavy() {
    ++g_pulses;
}
void Medium() {
    ++g_pulses;
}
void Light() {
    ++g_pulses;
}
int PulseCount() {
    return g_pulses;
}

}  // namespace game::TapticsManagerCustom
