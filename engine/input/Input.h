#pragma once

// The input module: one pointer for mouse and touch, the gestures the game uses, the back key.
#include "engine/input/InputSystem.h"
#include "engine/input/Pointer.h"
#include "engine/input/SwipeDetector.h"
