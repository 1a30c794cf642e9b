/*
 * Keeps a text layout between frames and paints it line by line. Update compares the text, box and
 * settings with the stored ones and rebuilds _layout and _sizeUsed only on a difference or when
 * forced; Paint turns those into screen positions. The lines are index ranges, not characters, so
 * Paint needs the same text that Update last received.
 */
#include "engine/ui/detail/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void TextBlock::Update(std::string_view text, Vector2 box, const Settings& s, bool force) {
    if (!force && _valid && _box == box && _settings == s && _text == text) return;
    _text.assign(text);
    _box = box;
    _settings = s;
    _valid = true;
    TextMetrics& metrics = DefaultTextMetrics();
    if (s.fit) {
        _sizeUsed = FitTextSize(metrics, text, box, s.minSize, s.maxSize, s.step, s.wrap,
                                s.lineSpacing, _layout);
    } else {
        _sizeUsed = s.size;
        metrics.Layout(text, s.size, s.wrap ? std::max(box.x, 0.f) : 0.f, s.lineSpacing, _layout);
    }
}

void TextBlock::Paint(UiPainter& painter, std::string_view text, TextAnchor alignment,
                      bool truncate, Color color, const UiPaintArgs& args) const {
    if (_layout.lines.empty() || _layout.lineHeight <= 0 || color.a <= 0) return;
    std::size_t count = _layout.lines.size();
    // The small addend keeps a line that fits exactly from being lost to rounding: a quotient of
    // 2.9995 still gives 3 lines.
    if (truncate)
        count = std::min(count,
                         static_cast<std::size_t>(std::floor(_box.y / _layout.lineHeight + 1e-3f)));
    if (count == 0) return;
    const float ps = args.pixelScale;
    const Rect& r = args.screenRect;
    // Only the lines that are kept count towards the height, so a truncated block is aligned by
    // what is drawn.
    const float blockHeight = static_cast<float>(count) * _layout.lineHeight * ps;
    const float top = r.y + (r.height - blockHeight) * VerticalFactor(alignment);
    const float hf = HorizontalFactor(alignment);
    const float pixelSize = _sizeUsed * ps;
    for (std::size_t i = 0; i < count; ++i) {
        const TextLine& line = _layout.lines[i];
        // An empty line draws nothing but still takes up its height, because y is worked out from
        // i.
        if (line.end <= line.begin || line.end > text.size()) continue;
        const float y = top + static_cast<float>(i) * _layout.lineHeight * ps;
        if (y > args.clip.yMax() || y + _layout.lineHeight * ps < args.clip.y) continue;
        const float x = r.x + (r.width - line.width * ps) * hf;
        painter.DrawText(text.substr(line.begin, line.end - line.begin), {x, y}, pixelSize, color);
    }
}

}  // namespace engine::detail
