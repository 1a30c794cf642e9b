#pragma once

#include <string_view>

#include "engine/text/TextRaster.h"

namespace engine {

// How a short label that must read at a glance (the number on a cube) is drawn: the bold face
// of the interface family, narrowed sideways so its digits stand tall, and thickened further.
struct LabelStyle {
    float widthScale = 0.8f;  // horizontal squeeze of every glyph
    float weight = 0.04f;     // extra stroke thickness, as a share of the pixel size
};

// Coverage of the label's ink, cropped to it with `padding` on every side, on one line. Text the
// bold face cannot show (scripts beyond Latin) is drawn the regular way, unstyled.
void RasterizeLabel(std::string_view utf8, float pixelSize, const LabelStyle& style,
                    TextBitmap& out, int padding = 0);

// Finds and opens the fonts Latin text and labels draw with (fontconfig's start included) ahead
// of their first use. May run on another thread while nothing else touches text.
void WarmUpFonts();

}  // namespace engine
