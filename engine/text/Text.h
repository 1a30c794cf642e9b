#pragma once

// The text module: fonts found through fontconfig with per-character fallback, HarfBuzz
// shaping, metrics that need no GL, bitmaps of shaped text and of bold labels, and a glyph atlas
// for drawing.
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LabelRaster.h"
#include "engine/text/TextRaster.h"
#include "engine/text/TextShaper.h"
