#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// How a frame is drawn: samples per pixel of the scene target and whether the shadow pass runs.
struct QualityLevel {
    int samples = 0;
    bool shadows = true;
    bool operator==(const QualityLevel&) const = default;
};

// Chooses the drawing quality from measured frame times, the same way on every platform: it
// starts at the best level and steps one level down whenever the median frame time over a
// window of frames stays above the budget. It never steps back up: a device that could not
// hold a level once would fall back to it again, and a picture that changes back and forth is
// worse than one a notch plainer. The frames right after a start or a change are not counted
// (shaders compile, targets are made, pictures upload), and each window starts afresh.
class QualityGovernor {
public:
    struct Settings {
        double budgetSeconds = 1.0 / 50;
        int window = 90;        // frames whose median decides
        int settleFrames = 30;  // frames ignored after a start or a change
    };

    // `ladder` lists the levels best first; an empty one holds a single default level.
    QualityGovernor(std::vector<QualityLevel> ladder, Settings settings);
    // The ladder the renderer walks down from `samples`: fewer samples (4, 2, none), then the
    // shadow pass off.
    static std::vector<QualityLevel> LadderFrom(int samples);

    // Counts one frame's time; true when it moved the level (then read current()).
    bool AddFrame(double seconds);
    const QualityLevel& current() const { return _ladder[_level]; }
    std::size_t level() const { return _level; }
    bool lowest() const { return _level + 1 == _ladder.size(); }
    // The median of the window that made the last change, in seconds.
    double lastMedian() const { return _lastMedian; }
    const Settings& settings() const { return _settings; }

private:
    std::vector<QualityLevel> _ladder;
    Settings _settings;
    std::vector<double> _times;  // the window being filled
    std::size_t _level = 0;
    int _settling = 0;
    double _lastMedian = 0;
};

}  // namespace engine
