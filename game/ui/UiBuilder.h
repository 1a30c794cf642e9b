#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/OutlinedText.h"
#include "game/ui/UiArt.h"

namespace game {

class EventsController;
class GameController;
class ItemController;
class LocalizedItem;
class UiController;

// Small steps for laying out the user interface in code: rectangles placed by anchor, pivot
// and position at the 1080 × 1920 reference, pictures of UiArt behind them, outlined labels.
struct UiBuilder {
    engine::Scene& scene;
    // What the components built here reach the game through: each layout hands a component
    // the parts it uses. Null where nothing built needs them (the shop's tiles, the background).
    GameController* game = nullptr;
    UiController* windows = nullptr;
    ItemController* items = nullptr;

    // The game controller's bus, or null without one.
    EventsController* bus() const;

    // Where a rectangle sits in its parent.
    struct Place {
        engine::Vector2 anchor{0.5f, 0.5f};
        engine::Vector2 pivot{0.5f, 0.5f};
        engine::Vector2 position;
        engine::Vector2 size{100, 100};
    };
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, position, size};
    }
    static Place Centered(engine::Vector2 position, engine::Vector2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }

    engine::GameObject& Node(const std::string& name, engine::Transform& parent,
                             const Place& place);
    // Fills the parent.
    engine::GameObject& Fill(const std::string& name, engine::Transform& parent);
    // A root canvas with its hit testing.
    engine::GameObject& RootCanvas(const std::string& name, int sortingOrder);

    // The picture on its own child that fills the parent and reaches out by the picture's
    // margin, so the parent keeps its size for layout; takes hits when asked.
    engine::Image& Art(engine::GameObject& parent, const UiArt::Picture& picture,
                       bool raycast = false);
    // A label filling the rectangle, sized automatically between min and max.
    OutlinedRichLabel& Text(engine::GameObject& go, float minSize, float maxSize,
                            engine::Color color = {1, 1, 1, 1});
    // The same with the text of a key that follows the language.
    LocalizedItem& LocalizedText(engine::GameObject& go, const std::string& key, float minSize,
                                 float maxSize, engine::Color color = {1, 1, 1, 1});
    // A button on the object, tinting the picture that is its target.
    engine::Button& MakeButton(engine::GameObject& go, engine::Graphic& target);
};

}  // namespace game
