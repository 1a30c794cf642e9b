#pragma once

namespace engine {

// How AddForce and AddTorque turn their argument into a change of velocity. Every mode takes
// effect at the next physics step.
enum class ForceMode {
    Force,           // acts for one step: dv = F / m * dt
    Acceleration,    // acts for one step, mass ignored: dv = a * dt
    Impulse,         // dv = J / m
    VelocityChange,  // dv = v
};

}  // namespace engine
