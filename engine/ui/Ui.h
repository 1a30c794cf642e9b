#pragma once

// The user-interface module: canvases scaled from a 1080 × 1920 portrait reference, rect
// transforms, images, buttons, toggles, plain and rich labels with automatic sizes, a
// vertical layout group and a scroll column, hit testing and pointer dispatch, and a drawing
// pass over the renderer. Everything but the drawing works headless, with real font metrics.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
