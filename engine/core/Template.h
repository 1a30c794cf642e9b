#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe ("prefab") that builds a fresh object tree under a root object the scene made.
// Instantiate runs the recipe, then wakes the whole tree, so Awake sees every sibling and child.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
