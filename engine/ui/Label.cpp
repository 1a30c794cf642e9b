/*
 * Draws and measures a plain label by handing the work to a TextBlock. Paint and both queries call
 * Refresh first, which passes on the current text, settings and rectangle size, so the public
 * fields can be changed at any time without notifying the label.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextBlock.h"

namespace engine {

Label::Label() : _block(std::make_unique<detail::TextBlock>()) {}

Label::~Label() = default;

int Label::fontSizeUsedForBestFit() {
    Refresh();
    return static_cast<int>(std::lround(_block->sizeUsed()));
}

const TextLayout& Label::layout() {
    Refresh();
    return _block->layout();
}

void Label::Refresh() {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the text is laid out for a box of zero size.
    const Vector2 box = rt ? rt->rect().size() : Vector2{};
    detail::TextBlock::Settings s;
    s.size = static_cast<float>(fontSize);
    s.minSize = static_cast<float>(resizeTextMinSize);
    s.maxSize = static_cast<float>(resizeTextMaxSize);
    s.step = 1;
    s.fit = resizeTextForBestFit;
    s.wrap = horizontalWrap;
    s.lineSpacing = lineSpacing;
    _block->Update(text, box, s);
}

void Label::Paint(UiPainter& painter, const UiPaintArgs& args) {
    Refresh();
    _block->Paint(painter, text, alignment, verticalTruncate, drawColor(), args);
}

}  // namespace engine
