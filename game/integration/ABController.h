#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace game {

// The remote-configuration component. This game has no remote configuration: Init keeps
// nothing and calls nothing back, and the installation identifier stays empty.
class ABController : public engine::Component {
public:
    static ABController* instance;

    std::string installationId;

    ABController();
    ~ABController() override;

    void Init(const std::function<void()>&) {}
};

}  // namespace game
