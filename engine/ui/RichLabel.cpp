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
    Refresh(Box(), false);
    return _block->sizeUsed();
}

const TextLayout& RichLabel::layout() {
    Refresh(Box(), false);
    return _block->layout();
}

void RichLabel::ForceMeshUpdate() {
    Refresh(Box(), true);
}

Vector2 RichLabel::Box() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2{};
}

void RichLabel::Refresh(Vector2 box, bool force) {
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
    // The UI system hands over the rectangle it already placed.
    Refresh(args.rectSize.x < 0 || args.rectSize.y < 0 ? Box() : args.rectSize, false);
    _block->Paint(painter, text, alignment, false, drawColor(), args);
}

}  // namespace engine
