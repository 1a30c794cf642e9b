#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiPainter.h"

namespace engine::detail {

// The laid-out text of a label, kept until its text, box or settings change.
class TextBlock {
public:
    struct Settings {
        float size = 0;  // when not fitting
        float minSize = 0, maxSize = 0, step = 1;
        bool fit = false;
        bool wrap = true;
        float lineSpacing = 1;
        bool operator==(const Settings&) const = default;
    };

    // Lays the text out again when anything differs from last time, or when forced.
    void Update(std::string_view text, Vector2 box, const Settings& settings, bool force = false);
    float sizeUsed() const { return _sizeUsed; }
    const TextLayout& layout() const { return _layout; }

    // Draws the lines last laid out for `text` into the rectangle; with truncate, lines that do
    // not fit its height whole are left out.
    void Paint(UiPainter& painter, std::string_view text, TextAnchor alignment, bool truncate,
               Color color, const UiPaintArgs& args) const;

private:
    std::string _text;
    Vector2 _box{-1, -1};
    Settings _settings;
    bool _valid = false;
    float _sizeUsed = 0;
    TextLayout _layout;
};

}  // namespace engine::detail
