/*
 * Turns a look, which is plain data, into components: one player on the effect object and one
 * particle system per emitter, each listed in the player that starts it and watches for its end.
 * The settings are copied here, so a later change to the look does not reach an effect already
 * made.
 */
#include "game/presentation/EffectLooks.h"

#include "engine/core/Core.h"
#include "game/presentation/EffectPlayer.h"
#include "game/presentation/SplatterListener.h"

namespace game {

void AddEffectParticles(engine::GameObject& effect, const EffectLook& look, engine::Color color) {
    auto& player = effect.AddComponent<EffectPlayer>();
    player.maxLifetime = look.lifetime + 1;
    for (const EmitterLook& e : look.emitters) {
        // Each splatting emitter gets a child of its own, so its listener and paint colour belong
        // to that one system.
        engine::GameObject& host =
            e.splat ? effect.scene().CreateObject("Paint", &effect.transform()) : effect;
        auto& ps = host.AddComponent<engine::ParticleSystem>();
        // The player starts the systems when the effect is enabled, so they must not start by
        // themselves.
        ps.main.playOnAwake = false;
        ps.main.duration = e.emitFor;
        // An emitter that lives on its rate alone must set maxParticles: with burst 0 the cap
        // would be 0.
        ps.main.maxParticles = e.maxParticles > 0 ? e.maxParticles : e.burst;
        ps.main.startLifetimeMin = e.lifetimeMin;
        ps.main.startLifetimeMax = e.lifetimeMax;
        ps.main.startSpeedMin = e.speedMin;
        ps.main.startSpeedMax = e.speedMax;
        ps.main.startSizeMin = e.sizeMin;
        ps.main.startSizeMax = e.sizeMax;
        ps.main.gravityModifier = e.gravity;
        ps.main.startColor = e.color.For(color);
        ps.main.startColor2 = e.color2.For(color);
        ps.emission.rateOverTime = e.rate;
        if (e.burst > 0) ps.emission.bursts = {{0, e.burst}};
        ps.shape.shape = e.shape;
        ps.shape.radius = e.radius;
        if (e.fadeOut)
            ps.colorOverLifetime.SetKeys(
                {{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 0.6f}, {{1, 1, 1, 0}, 1}});
        ps.sizeOverLifetime = {e.sizeOverLifetime, e.sizeStart, e.sizeEnd};
        ps.additive = e.additive;
        if (e.splat) {
            ps.collision.enabled = true;
            ps.collision.lifetimeLoss = 1;  // a blob ends where it splats
            host.AddComponent<SplatterListener>().color = ps.main.startColor;
        }
        // Pooled effects are made asleep and first woken in play: their room is taken now.
        ps.ReserveRoom();
        player.systems.push_back(&ps);
    }
}

}  // namespace game
