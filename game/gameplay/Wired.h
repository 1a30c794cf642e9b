#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"

namespace game {

// What the scene hands a component it cannot work without. A missing one stops the start with
// the names of both: a game that went on without it would only half work, and quietly.
template <class T>
T& Wired(T* given, const char* component, const char* what) {
    if (!given) {
        engine::Log::Error(std::string(component) + ": the scene handed it no " + what +
                           "; the game cannot start");
        std::abort();
    }
    return *given;
}

}  // namespace game
