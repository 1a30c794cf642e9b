#pragma once

namespace game {

// Lets particles collide with the physics world: every particle system without its own query
// sphere-casts through the active scene's world, triggers ignored.
void InstallParticleCollisions();

}  // namespace game
