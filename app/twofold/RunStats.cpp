/*
 * Collects the figures of one run by listening to game events and counting frames, then writes
 * them as JSON. Attach comes first and sets the baselines, FrameDone follows once per frame, and
 * Stop freezes the clocks and the allocation count so that later work, such as printing, doesn't
 * alter them.
 */
#include "app/twofold/RunStats.h"

#include <malloc.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/twofold/ProcessClock.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace app {

// The listeners capture this object, so it must stay alive and in place for as long as the events
// can fire.
void RunStats::Attach(game::GameController& game) {
    _start = Clock::now();
    _simStart = engine::Time::unscaledTime();
    // Starting from the current score keeps points the level already had out of the run's total.
    _lastScore = game.levelController ? game.levelController->score() : 0;
    auto& e = game.events;
    e.cubeCollapsed.AddListener([this](int n) {
        ++_merges;
        if (n > _maxCube) _maxCube = n;
    });
    e.showLoseWindow.AddListener([this](bool) { ++_runsEnded; });
    // Every shot, by hand or by the bot, sounds one of these.
    e.playSound.AddListener([this](const std::string& id) {
        if (id == "SOUND_CUBE_SHOT" || id == "SOUND_BOMB_SHOT" || id == "SOUND_HEART_SHOT")
            ++_shots;
    });
    // A level start resets the score to 0; only rises count as scored.
    e.scoreChanged.AddListener([this](int s) {
        // Scores of 100, 130, 0 and 20 in turn add 30, nothing and 20.
        if (s > _lastScore) _scored += s - _lastScore;
        _lastScore = s;
    });
}

void RunStats::FrameDone() {
    if (_stopped) return;
    ++_frames;
    // Allocations up to this frame count as warm-up and are subtracted later.
    if (_frames == kSteadyFromFrame)
        _allocsAtSteady = engine::AllocationCounter::CountOnThisThread();
}

void RunStats::Stop() {
    // Only the first call counts; later ones keep the frozen figures.
    if (_stopped) return;
    _stopped = true;
    _allocsAtEnd = engine::AllocationCounter::CountOnThisThread();
    _wallSeconds = std::chrono::duration<double>(Clock::now() - _start).count();
    _simSeconds = engine::Time::unscaledTime() - _simStart;
}

double RunStats::AllocsPerFrame() const {
    const int64_t count = AllocsAfterWarmup();
    if (count < 0) return -1;
    // The divisor is above zero, because a run no longer than the warm-up has already returned -1.
    return static_cast<double>(count) / (_frames - kSteadyFromFrame);
}

int64_t RunStats::AllocsAfterWarmup() const {
    if (!engine::AllocationCounter::IsCounting() || _frames <= kSteadyFromFrame) return -1;
    return static_cast<int64_t>(_allocsAtEnd - _allocsAtSteady);
}

nlohmann::ordered_json RunStats::MemoryBreakdown() {
    // Rounds to a tenth of a MiB: 1,600,000 bytes are about 1.526 and come out as 1.5.
    const auto mb = [](double bytes) { return std::round(bytes / (1 << 20) * 10) / 10; };
    nlohmann::ordered_json m;
    m["textures"] = mb(static_cast<double>(engine::Renderer::GlTextureBytes()));
#ifdef __GLIBC__
    // Every malloc'd byte in use, the GL driver's own (its texture copies among them) included.
    const struct mallinfo2 info = mallinfo2();
    // glibc reports arena blocks and separately mapped large blocks apart, so both are added.
    m["heap"] = mb(static_cast<double>(info.uordblks + info.hblkhd));
#endif
    return m;
}

std::string RunStats::ToJson(int bestScore) const {
    // Before Stop the wall time is still running, so it is measured afresh.
    const double wall =
        _stopped ? _wallSeconds : std::chrono::duration<double>(Clock::now() - _start).count();
    nlohmann::ordered_json j;
    j["frames"] = _frames;
    j["shots"] = _shots;
    j["merges"] = _merges;
    j["score"] = _scored;
    j["bestScore"] = bestScore;
    j["runsEnded"] = _runsEnded;
    j["maxCube"] = _maxCube;
    j["simSeconds"] = std::round(_simSeconds * 1000) / 1000;
    j["wallSeconds"] = std::round(wall * 1000) / 1000;
    j["allocsPerFrame"] = std::round(AllocsPerFrame() * 1000) / 1000;
    j["allocsAfterWarmup"] = AllocsAfterWarmup();
    // A negative time means not measured and is written as exactly -1.
    const auto ms = [](double v) { return v < 0 ? -1.0 : std::round(v * 10) / 10; };
    j["startupMs"] = {{"firstFrame", ms(_firstFrameMs)}, {"firstPresented", ms(_firstPresentedMs)}};
    j["peakRssMb"] = std::round(PeakRssMb() * 10) / 10;
    j["memoryMb"] = MemoryBreakdown();
    return j.dump();
}

}  // namespace app
