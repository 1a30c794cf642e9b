/*
 * Lays out and draws plain text through a TextBlock; the size query, the layout query and Paint
 * each call Refresh first, so edits to the public fields need no notification.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextBlock.h"

namespace engine {

Label::Label() : _block(std::make_unique<detail::TextBlock>()) {}

// Defined here, where TextBlock is a complete type, because the unique_ptr has to delete it.
Label::~Label() = default;

int Label::fontSizeUsedForBestFit() {
    Refresh(Box());
    return static_cast<int>(std::lround(_block->sizeUsed()));
}

const TextLayout& Label::layout() {
    Refresh(Box());
    return _block->layout();
}

Vector2 Label::Box() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2{};
}

void Label::Refresh(Vector2 box) {
    detail::TextBlock::Settings s;
    s.size = static_cast<float>(fontSize);
    s.minSize = static_cast<float>(resizeTextMinSize);
    s.maxSize = static_cast<float>(resizeTextMaxSize);
    // Whole steps from a whole minimum keep fitted sizes whole, so the rounding in
    // fontSizeUsedForBestFit loses nothing.
    s.step = 1;
    s.fit = resizeTextForBestFit;
    s.wrap = horizontalWrap;
    s.lineSpacing = lineSpacing;
    _block->Update(text, box, s);
}

void Label::Paint(UiPainter& painter, const UiPaintArgs& args) {
    // The UI system hands over the rectangle it already placed.
    Refresh(args.rectSize.x < 0 || args.rectSize.y < 0 ? Box() : args.rectSize);
    _block->Paint(painter, text, alignment, verticalTruncate, drawColor(), args);
}

}  // namespace engine
