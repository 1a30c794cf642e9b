#include "engine/ui/RichLabel.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextBlock.h"

namespace engine {

// Room for a usual line of text, so that a window's labels written when it first opens in play
// keep to the room they were built with.
RichLabel::RichLabel() : _block(std::make_unique<detail::TextBlock>()) {
    text.reserve(kTextRoom);
}

RichLabel::~RichLabel() = default;

float RichLabel::fontSizeUsed() {
    Refresh(false);
    return _block->sizeUsed();
}

const TextLayout& RichLabel::layout() {
    Refresh(false);
    return _block->layout();
}

void RichLabel::ForceMeshUpdate() {
    Refresh(true);
}

void RichLabel::Refresh(bool force) {
    const RectTransform* rt = rectTransform();
    const Vector2 box = rt ? rt->rect().size() : Vector2{};
    detail::TextBlock::Settings s;
    s.size = fontSize;
    s.minSize = fontSizeMin;
    s.maxSize = fontSizeMax;
    s.step = kAutoSizeStep;
    s.fit = enableAutoSizing;
    s.wrap = enableWordWrapping;
    s.lineSpacing = lineSpacing;
    _block->Update(text, box, s, force);
}

void RichLabel::Paint(UiPainter& painter, const UiPaintArgs& args) {
    Refresh(false);
    _block->Paint(painter, text, alignment, false, drawColor(), args);
}

}  // namespace engine
