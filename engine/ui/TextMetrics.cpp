/*
 * Breaks text into measured lines and finds the largest font size that fits a box. Layout splits
 * the text at newlines, and LayoutParagraph shapes each piece once, records where its clusters
 * start and wraps by comparing those positions. The flags it raises for overflow and split words
 * are what TextFits uses to reject a size, and FitTextSize repeats the layout at different sizes
 * until the choice is settled.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/text/Text.h"
#include "engine/ui/detail/WordBreaks.h"

namespace engine {

namespace {

constexpr float kFitSlack = 0.01f;  // measuring noise, so text exactly as wide as its box fits

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces, which may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Scripts written without spaces between words, where a break inside a run is normal.
bool IsUnspacedScript(char32_t c) {
    return IsCjk(c) || (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) ||
           (c >= 0x1780 && c <= 0x17FF) || (c >= 0x3040 && c <= 0x30FF);
}

// Marks that stay with the character before them (closing brackets, stops, small kana).
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"、。，．！？：；）」』】〉》ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ!),.:;?]}";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Opening brackets that stay with the character after them.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kMarks = U"（「『【〈《([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

// The member buffers are working space refilled for each paragraph and kept to save allocations.
// The helpers read them, so they are valid only after LayoutParagraph has filled them, and calls
// on one instance must not overlap.
class FontTextMetrics final : public TextMetrics {
public:
    void Layout(std::string_view utf8, float size, float maxWidth, float lineSpacing,
                TextLayout& out) override {
        out.lines.clear();
        out.width = out.height = out.lineHeight = 0;
        out.overflowsWidth = false;
        out.breaksWord = false;
        // Written this way round so that NaN is turned away too; the layout is then left without
        // lines.
        if (!(size > 0)) return;
        float lineHeight = 0;
        std::size_t pos = 0;
        // The last piece is laid out before the loop ends, so empty text still gives one empty
        // line and a trailing newline adds another.
        for (;;) {
            const std::size_t nl = utf8.find('\n', pos);
            const std::size_t end = nl == std::string_view::npos ? utf8.size() : nl;
            LayoutParagraph(utf8.substr(pos, end - pos), static_cast<uint32_t>(pos), size, maxWidth,
                            out, lineHeight);
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
        // The tallest paragraph sets one height for all lines, and a line spacing of zero or less
        // counts as 1.
        out.lineHeight = lineHeight * (lineSpacing > 0 ? lineSpacing : 1.f);
        out.height = out.lineHeight * static_cast<float>(out.lines.size());
        for (const TextLine& l : out.lines)
            out.width = std::max(out.width, l.width);
    }

private:
    float X(std::size_t i) const { return _x[i]; }
    // NaN marks a character inside a cluster, which has no pen position of its own.
    bool IsBoundary(std::size_t i) const { return !std::isnan(_x[i]); }

    // Needs i of at least 1 and below the character count. Spaces come first, then the
    // dictionary's answer inside Thai text; what remains may break only next to a CJK character,
    // subject to the punctuation rules.
    bool CanBreakBefore(std::size_t i) const {
        const char32_t prev = _cps[i - 1], cur = _cps[i];
        if (IsSpace(prev)) return true;
        if (_thaiWords && detail::IsThai(prev) && detail::IsThai(cur)) return _thaiBreaks[i] != 0;
        if (!IsCjk(prev) && !IsCjk(cur)) return false;
        return !NoBreakBefore(cur) && !NoBreakAfter(prev);
    }

    // A forced break between two letters splits a word, unless the script has no word
    // boundaries we know of (CJK, kana, Thai without its dictionary).
    bool SplitsAWord(std::size_t i) const {
        const char32_t prev = _cps[i - 1], cur = _cps[i];
        // With the dictionary loaded, Thai word boundaries are ordinary breaks, so a forced one
        // between two Thai characters counts as splitting a word.
        if (_thaiWords && detail::IsThai(prev) && detail::IsThai(cur)) return true;
        return !IsUnspacedScript(prev) && !IsUnspacedScript(cur);
    }

    void Emit(std::string_view para, uint32_t base, std::size_t s, std::size_t e, float maxWidth,
              TextLayout& out) {
        std::size_t t = e;  // trailing spaces take no room
        while (t > s && IsSpace(_cps[t - 1]) && IsBoundary(t - 1))
            --t;
        // Offsets are relative to the paragraph; adding base makes them byte positions in the
        // whole text.
        const uint32_t begin = base + _offsets[s];
        const uint32_t end =
            base + (t < _cps.size() ? _offsets[t] : static_cast<uint32_t>(para.size()));
        const float width = t > s ? X(t) - X(s) : 0.f;
        if (maxWidth > 0 && width > maxWidth + kFitSlack) out.overflowsWidth = true;
        out.lines.push_back({begin, end, width});
    }

    void LayoutParagraph(std::string_view para, uint32_t base, float size, float maxWidth,
                         TextLayout& out, float& lineHeight) {
        ShapeText(para, size, _shaped);
        lineHeight = std::max(lineHeight, _shaped.lineHeight);
        Utf8::Decode(para, _cps, &_offsets);
        _thaiWords = detail::FindThaiWordBreaks(_cps, _thaiBreaks);
        const std::size_t n = _cps.size();
        if (n == 0) {
            // A blank line keeps its place and adds to the height.
            out.lines.push_back({base, base, 0});
            return;
        }
        // Pen position where each cluster starts; characters inside a cluster are no place
        // to break.
        _x.assign(n + 1, std::numeric_limits<float>::quiet_NaN());
        // Several glyphs can share a cluster, and not always in order from the left, so the
        // smallest x is taken as its start.
        for (const ShapedGlyph& g : _shaped.glyphs)
            if (g.cluster < n && (std::isnan(_x[g.cluster]) || g.x < _x[g.cluster]))
                _x[g.cluster] = g.x;
        _x[0] = 0;
        // The extra entry is the end of the text, which lets the width of a last line be computed
        // like the others.
        _x[n] = _shaped.lineWidths.empty() ? _shaped.width : _shaped.lineWidths[0];

        if (maxWidth <= 0) {
            Emit(para, base, 0, n, 0, out);
            return;
        }
        std::size_t s = 0;
        while (s < n) {
            // Each pass finds the end of one line starting at s. With characters 10 wide and a
            // limit of 35, "ab cd" notes a break at 3, overflows at 4 with width 40, and ends the
            // line at 3; Emit trims the space and reports width 20.
            std::size_t end = n, lastBreak = 0, prevBoundary = s;
            for (std::size_t i = s + 1; i <= n; ++i) {
                if (!IsBoundary(i)) continue;
                // Spaces at the end are left out of the width, so a space alone never pushes a
                // word onto the next line.
                std::size_t t = i;
                while (t > s && IsSpace(_cps[t - 1]) && IsBoundary(t - 1))
                    --t;
                if (X(t) - X(s) > maxWidth + kFitSlack) {
                    // A proper break is preferred; failing that, the line is cut at the last
                    // cluster that fitted. Every choice lies beyond s, which guarantees that the
                    // outer loop advances.
                    if (lastBreak > s)
                        end = lastBreak;
                    else if (prevBoundary > s) {
                        end = prevBoundary;
                        if (SplitsAWord(end)) out.breaksWord = true;
                    } else
                        end = i;  // one cluster wider than the line: it overflows
                    break;
                }
                // Noted only after the width test, so lastBreak is always a place up to which the
                // line fits.
                if (i < n && CanBreakBefore(i)) lastBreak = i;
                prevBoundary = i;
            }
            Emit(para, base, s, end, maxWidth, out);
            s = end;
            // A wrapped line does not start with the spaces it was broken at.
            while (s < n && IsSpace(_cps[s]))
                ++s;
        }
    }

    ShapedText _shaped;
    std::vector<char32_t> _cps;
    std::vector<uint32_t> _offsets;
    std::vector<float> _x;
    std::vector<uint8_t> _thaiBreaks;
    bool _thaiWords = false;
};

}  // namespace

TextMetrics& DefaultTextMetrics() {
    static FontTextMetrics metrics;
    return metrics;
}

bool TextFits(const TextLayout& layout, Vector2 box, bool wrap) {
    if (layout.height > box.y + kFitSlack) return false;
    // A split word would satisfy the width, so it is refused separately; the fit then prefers
    // smaller text with whole words.
    if (wrap && (layout.overflowsWidth || layout.breaksWord)) return false;
    return layout.width <= box.x + kFitSlack;
}

float FitTextSize(TextMetrics& metrics, std::string_view utf8, Vector2 box, float minSize,
                  float maxSize, float step, bool wrap, float lineSpacing, TextLayout& out) {
    if (!(step > 0)) step = 1;
    // If maxSize is below minSize, only minSize is tried.
    const float top = std::max(minSize, maxSize);
    // Sizes are counted in whole steps: 10 to 40 by 1 gives kMax 30. The small addition keeps the
    // last step when the division lands just below a whole number.
    const int kMax = static_cast<int>(std::floor((top - minSize) / step + 1e-4f));
    // A width of 0 tells Layout not to wrap.
    const float wrapWidth = wrap ? std::max(box.x, 0.f) : 0.f;
    auto sizeAt = [&](int k) { return minSize + static_cast<float>(k) * step; };
    auto fitsAt = [&](int k) {
        metrics.Layout(utf8, sizeAt(k), wrapWidth, lineSpacing, out);
        return TextFits(out, box, wrap);
    };
    // Trying the largest size first settles the case of ample room with a single layout.
    if (fitsAt(kMax)) return sizeAt(kMax);
    // Larger text needs more room: search for the last size that still fits.
    int best = 0, lo = 0, hi = kMax - 1;
    // If kMax is 30 and steps up to 12 fit, the probes are 14, 6, 10, 12 and 13, leaving best at
    // 12. When nothing fits, best stays 0 and the minimum size is used.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fitsAt(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last probe may have been a size that failed, so out is filled again for the chosen one.
    metrics.Layout(utf8, sizeAt(best), wrapWidth, lineSpacing, out);
    return sizeAt(best);
}

}  // namespace engine
