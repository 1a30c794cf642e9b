#pragma once

namespace engine {

// Where content sits inside a rectangle: text in a label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 at the left (top), 0.5 in the centre, 1 at the right (bottom).
inline float HorizontalFactor(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float VerticalFactor(TextAnchor a) {
    // NOLINTNEXTLINE(bugprone-integer-division): the anchor's row, a whole number
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
