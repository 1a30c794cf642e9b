#include "game/integration/IntegrationSubsystem.h"

namespace game {

IntegrationSubsystem* IntegrationSubsystem::Instance = nullptr;

IntegrationSubsystem::IntegrationSubsystem() {
    Instance = this;
}

IntegrationSubsystem::~IntegrationSubsystem() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
