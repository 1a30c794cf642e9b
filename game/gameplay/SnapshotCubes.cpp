#include "game/gameplay/SnapshotCubes.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/CubeSetConfig.h"

namespace game {

namespace {

// Beyond these no cube of a running game goes: the board is 20 units long, a shot leaves at
// 20 units a second, a merge spins a cube at a few turns a second, and a stored rotation is a
// unit quaternion.
constexpr float kMaxCoordinate = 1000;
constexpr float kMaxSpeed = 100;
constexpr float kMaxSpin = 100;
constexpr float kMaxRotationLength = 10;
// Resting cubes sink a little into the floor and walls; moving them back by less than this is
// no fault worth a line.
constexpr float kQuietMove = 0.05f;
// Past these many faults the log gives only the count.
constexpr int kListedFaults = 8;

struct Named {
    const char* name;
    float value;
};

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Point(engine::Vector3 p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
}

class FaultLog {
public:
    void Add(std::size_t index, const std::string& what) {
        if (++_faults > kListedFaults) return;
        engine::Log::Warning("snapshot: cubes[" + std::to_string(index) + "]: " + what);
    }
    void Dropped() { ++_dropped; }
    void Moved() { ++_moved; }
    void Summary(std::size_t total) const {
        if (_faults == 0) return;
        engine::Log::Warning(
            "snapshot: of " + std::to_string(total) + " cubes " + std::to_string(_dropped) +
            " dropped and " + std::to_string(_moved) + " moved onto the board" +
            (_faults > kListedFaults
                 ? " (the first " + std::to_string(kListedFaults) + " faults are listed)"
                 : ""));
    }

private:
    int _faults = 0;
    std::size_t _dropped = 0, _moved = 0;
};

// The fault of a cube that cannot be restored as it stands, or empty.
std::string Fault(const CubeData& d) {
    const Named all[] = {{"x", d.x},   {"y", d.y},   {"z", d.z},   {"qX", d.qX}, {"qY", d.qY},
                         {"qZ", d.qZ}, {"qW", d.qW}, {"vx", d.vx}, {"vy", d.vy}, {"vz", d.vz},
                         {"rx", d.rx}, {"ry", d.ry}, {"rz", d.rz}};
    for (const Named& f : all)
        if (!std::isfinite(f.value)) return std::string(f.name) + " is " + Number(f.value);
    for (const Named& f : {all[0], all[1], all[2]})
        if (std::abs(f.value) > kMaxCoordinate)
            return std::string(f.name) + " is " + Number(f.value) + ", far off the board";
    // In double: squares of floats this large overflow a float.
    auto length = [](double a, double b, double c, double e = 0) {
        return std::sqrt(a * a + b * b + c * c + e * e);
    };
    if (const double q = length(d.qX, d.qY, d.qZ, d.qW); q > kMaxRotationLength)
        return "the rotation qX, qY, qZ, qW is " + Number(static_cast<float>(q)) +
               " long, not a rotation";
    if (const double v = length(d.vx, d.vy, d.vz); v > kMaxSpeed)
        return "the velocity vx, vy, vz is " + Number(static_cast<float>(v)) + " units a second";
    if (const double w = length(d.rx, d.ry, d.rz); w > kMaxSpin)
        return "the angular velocity rx, ry, rz is " + Number(static_cast<float>(w)) +
               " radians a second";
    return {};
}

}  // namespace

std::vector<RestoredCube> CheckSnapshotCubes(const LevelData& data, const CubeArea& area,
                                             const CubeSetConfig& cubeSet) {
    std::vector<RestoredCube> kept;
    std::vector<std::size_t> keptIndex;
    FaultLog log;
    const std::size_t total = data.cubes.items().size();
    for (std::size_t i = 0; i < total; ++i) {
        const CubeData& d = data.cubes.items()[i];
        if (kept.size() == MAX_RESTORED_CUBES) {
            log.Add(i, "this and every later cube are past the cap of " +
                           std::to_string(MAX_RESTORED_CUBES) + " cubes; dropped");
            for (; i < total; ++i)
                log.Dropped();
            break;
        }
        std::string fault = Fault(d);
        if (fault.empty() && !cubeSet.FindCube(d.number))
            fault = "number " + std::to_string(d.number) + " has no cube in the cube set";
        if (!fault.empty()) {
            log.Add(i, fault + "; cube dropped");
            log.Dropped();
            continue;
        }
        const engine::Vector3 stored{d.x, d.y, d.z};
        const engine::Vector3 p{std::clamp(d.x, area.min.x, area.max.x),
                                std::clamp(d.y, area.min.y, area.max.y),
                                std::clamp(d.z, area.min.z, area.max.z)};
        std::size_t inside = total;
        for (std::size_t k = 0; k < kept.size() && inside == total; ++k)
            if (engine::Vector3::Distance(p, kept[k].position) < CUBE_OVERLAP * area.cubeSize)
                inside = keptIndex[k];
        if (inside != total) {
            log.Add(i, "lies inside cubes[" + std::to_string(inside) + "]; cube dropped");
            log.Dropped();
            continue;
        }
        if (engine::Vector3::Distance(p, stored) > kQuietMove) {
            log.Add(i, "at " + Point(stored) + " lies off the board; moved to " + Point(p));
            log.Moved();
        }
        kept.push_back({d.number,
                        p,
                        engine::Quaternion(d.qX, d.qY, d.qZ, d.qW).Normalized(),
                        {d.vx, d.vy, d.vz},
                        {d.rx, d.ry, d.rz}});
        keptIndex.push_back(i);
    }
    log.Summary(total);
    return kept;
}

}  // namespace game
