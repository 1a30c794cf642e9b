/*
 * Turns a cube's number into short text and copies it to each face.
 */
#include "game/gameplay/CubeLabels.h"

namespace game {

void CubeLabels::SetNumber(int number) {
    const std::string text = GetCubeText(number);
    for (auto& t : texts)
        t = text;
}

std::string CubeLabels::GetCubeText(int number) {
    if (number < 10000) return std::to_string(number);
    // Integer division drops the remainder: 16384 gives "16k".
    return std::to_string(number / 1024) + "k";
}

}  // namespace game
