#pragma once

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class GameController;
struct GameContent;

// Assembles the game scene from the content: the services, the pools, the configuration and
// the game controller with its siblings, in the order the start-up relies on. The level starts
// when the scene runs its first frame.
// Saves go to dataDirectory (no trailing slash).
// The content of `directory` (LoadGameContent) with its templates built, ready for
// BuildGameScene; null when no level can be played.
std::shared_ptr<GameContent> LoadContentWithTemplates(const std::string& directory);

void BuildGameScene(engine::Scene& scene, std::shared_ptr<const GameContent> content,
                    const std::string& dataDirectory);

// The game controller BuildGameScene made in the scene, for tools added on top of it; null in
// any other scene.
GameController* FindGameController(engine::Scene& scene);

}  // namespace game
