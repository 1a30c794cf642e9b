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

// A plain text label. Sizes are whole pixels of the canvas reference. With best fit it takes
// the largest size from resizeTextMinSize to resizeTextMaxSize at which the text fits its
// rectangle (wrapped to its width when horizontalWrap is set), and reports that size.
class Label : public Graphic {
public:
    Label();
    ~Label() override;

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool horizontalWrap = true;    // else lines run past the rectangle's sides
    bool verticalTruncate = true;  // else lines run past its bottom
    float lineSpacing = 1;

    // The size the text is drawn at: the best fit's choice, or fontSize without best fit.
    // Lays the text out first if anything changed.
    int fontSizeUsedForBestFit();
    const TextLayout& layout();

    void Paint(UiPainter& painter, const UiPaintArgs& args) override;

private:
    void Refresh(Vector2 box);
    Vector2 Box() const;
    std::unique_ptr<detail::TextBlock> _block;
};

}  // namespace engine
