#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"

namespace game {

// Stops the start, saying why: a game that went on without what the scene forgot to hand in
// would only half work, and quietly.
[[noreturn]] inline void StopTheStart(const std::string& why) {
    engine::Log::Error(why + "; the game cannot start");
    std::abort();
}

// What the scene hands a component it cannot work without. A missing one stops the start with
// the names of both.
template <class T>
T& Wired(T* given, const char* component, const char* what) {
    if (!given) StopTheStart(std::string(component) + ": the scene handed it no " + what);
    return *given;
}

}  // namespace game
