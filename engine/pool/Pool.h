#pragma once

// The pool module: named pools of template instances made in advance and reused.
#include "engine/pool/IPoolListener.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolDictionary.h"
