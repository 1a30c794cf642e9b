/*
 * Gathers frame times into a batch, compares the full batch's median with the budget, and moves an
 * index one step along the ladder when it is over.
 */
#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace engine {

QualityGovernor::QualityGovernor(std::vector<QualityLevel> ladder, Settings settings)
    : _ladder(std::move(ladder)), _settings(settings) {
    // current() indexes the ladder unchecked, so at least one level must exist.
    if (_ladder.empty()) _ladder.push_back({});
    _settings.window = std::max(_settings.window, 1);
    _settings.settleFrames = std::max(_settings.settleFrames, 0);
    _settling = _settings.settleFrames;
    _times.reserve(static_cast<std::size_t>(_settings.window));
}

std::vector<QualityLevel> QualityGovernor::LadderFrom(int samples) {
    std::vector<QualityLevel> ladder;
    // From 4 this adds 4 and 2; below 2 it adds nothing.
    for (int s = samples; s >= 2; s /= 2)
        ladder.push_back({s, true});
    ladder.push_back({0, true});
    ladder.push_back({0, false});
    return ladder;
}

bool QualityGovernor::AddFrame(double seconds) {
    // Keeps the increment below from running past the ladder's end.
    if (lowest()) return false;
    if (_settling > 0) {
        --_settling;
        return false;
    }
    _times.push_back(seconds);
    if (static_cast<int>(_times.size()) < _settings.window) return false;
    // With 90 times this is sorted index 45, the upper of the middle two.
    const auto mid = _times.begin() + static_cast<std::ptrdiff_t>(_times.size() / 2);
    std::nth_element(_times.begin(), mid, _times.end());
    const double median = *mid;
    _times.clear();
    if (median <= _settings.budgetSeconds) return false;
    _lastMedian = median;
    ++_level;
    _settling = _settings.settleFrames;
    return true;
}

}  // namespace engine
