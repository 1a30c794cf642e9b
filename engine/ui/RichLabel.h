#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace detail {
class TextBlock;
}

// The label most of the game's texts use. With automatic sizing it takes the largest size
// from fontSizeMin to fontSizeMax, in steps of 0.05, at which the text fits its rectangle,
// and reports the size it used. Its layout follows changes by itself when it is drawn or
// asked; ForceMeshUpdate lays it out at once.
class RichLabel : public Graphic {
public:
    RichLabel();
    ~RichLabel() override;

    static constexpr float kAutoSizeStep = 0.05f;

    static constexpr std::size_t kTextRoom = 64;
    std::string text;
    float fontSize = 36;  // the size without automatic sizing
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool enableWordWrapping = true;
    float lineSpacing = 1;

    // The size the text is laid out at now.
    float fontSizeUsed();
    const TextLayout& layout();
    // Lays the text out now, even if nothing seems to have changed.
    void ForceMeshUpdate();

    void Paint(UiPainter& painter, const UiPaintArgs& args) override;

private:
    void Refresh(Vector2 box, bool force);
    Vector2 Box() const;
    std::unique_ptr<detail::TextBlock> _block;
};

}  // namespace engine
