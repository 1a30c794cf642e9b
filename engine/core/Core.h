#pragma once

// The core module: scenes, objects, components, time, delayed calls, coroutines, log, random,
// UTF-8 and the JSON nesting bound.
#include "engine/core/Action.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/BlockHeap.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Signal.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/math/Math.h"
