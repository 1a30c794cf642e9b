#pragma once

// The developer tools' drawing layer: Dear ImGui over the game's window and GL context.
#include "engine/debug/DebugUi.h"
