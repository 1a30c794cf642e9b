#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {
class GameController;
}

namespace app {

// What one run of the program did, for --stats: counted from the game's events and the frame
// loop, printed as one JSON object when the program stops.
class RunStats {
public:
    // Heap allocations are counted per frame from this frame on, once start-up has settled;
    // only the frame loop's own (the thread that calls FrameDone and Stop): a helper thread's
    // land in whichever frames the machine's load puts them, and a seed would not repeat.
    static constexpr int kSteadyFromFrame = 300;

    // Listens to the game's bus from now on; the score the level already holds (a resumed
    // run) is not counted as scored.
    void Attach(game::GameController& game);
    // Call after every frame the loop ran.
    void FrameDone();
    int shots() const { return _shots; }
    // Milliseconds from the process's start to the end of its first frame, and to the first
    // frame shown in the window (-1 without one).
    void SetStartup(double firstFrameMs, double firstPresentedMs) {
        _firstFrameMs = firstFrameMs;
        _firstPresentedMs = firstPresentedMs;
    }
    // Ends the clock; later frames are not counted.
    void Stop();

    int frames() const { return _frames; }
    int merges() const { return _merges; }
    int runsEnded() const { return _runsEnded; }
    int maxCube() const { return _maxCube; }
    int scored() const { return _scored; }
    // -1 when this build cannot count allocations or no steady frame ran.
    double AllocsPerFrame() const;
    // The allocations themselves from kSteadyFromFrame on: a rate rounds a handful over
    // thousands of frames to nothing. -1 as above.
    int64_t AllocsAfterWarmup() const;

    // One line of JSON: frames, shots, merges, score, bestScore, runsEnded, maxCube,
    // simSeconds, wallSeconds, allocsPerFrame, allocsAfterWarmup, startupMs {firstFrame,
    // firstPresented}, peakRssMb, memoryMb {textures, heap}.
    std::string ToJson(int bestScore) const;
    // Memory held now: bytes in GL textures and targets that the game uploaded, and the heap in
    // use (where the C library tells it), in MiB.
    static nlohmann::ordered_json MemoryBreakdown();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start = Clock::now();
    double _wallSeconds = -1;
    double _simSeconds = 0;
    float _simStart = 0;
    int _frames = 0;
    int _shots = 0;
    int _merges = 0;
    int _runsEnded = 0;
    int _maxCube = 0;
    int _scored = 0;
    int _lastScore = 0;
    uint64_t _allocsAtSteady = 0, _allocsAtEnd = 0;
    double _firstFrameMs = -1, _firstPresentedMs = -1;
    bool _stopped = false;
};

}  // namespace app
