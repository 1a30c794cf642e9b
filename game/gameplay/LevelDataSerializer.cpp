#include "game/gameplay/LevelDataSerializer.h"

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/save/SaveController.h"

namespace game {

LevelData LevelDataSerializer::Serialize(const LevelController& lc) {
    LevelData data;
    Serialize(lc, data);
    return data;
}

void LevelDataSerializer::Serialize(const LevelController& lc, LevelData& data) {
    // A list filled from empty, as in a new record: its capacity and change count are saved.
    std::vector<CubeData>& cubes = data.cubes.Restore(0, 0);
    data.shopSelectedItems = {};
    data.levelScore = lc.score();
    data.savedCubeNumber = lc.GetCurrentCubeNumer();
    const LevelField* field = lc.levelField();
    if (!field) return;
    // As much room as the board's own list: a board that fills up does not grow a kept record.
    cubes.reserve(field->cubes.capacity());
    for (const auto& h : field->cubes) {
        const Cube* c = h.Get();
        if (!c || c->clearing || c->moving || c->flying || c->justFired) continue;
        const engine::Vector3 p =
            field->transform().InverseTransformPoint(c->transform().position());
        const engine::Quaternion q = c->transform().rotation();
        const engine::Vector3 v = c->Velocity();
        const engine::Vector3 w = c->AngularVelocity();
        CubeData d;
        d.number = c->number;
        d.x = p.x;
        d.y = p.y;
        d.z = p.z;
        d.qX = q.x;
        d.qY = q.y;
        d.qZ = q.z;
        d.qW = q.w;
        d.vx = v.x;
        d.vy = v.y;
        d.vz = v.z;
        d.rx = w.x;
        d.ry = w.y;
        d.rz = w.z;
        data.cubes.Add(d);
    }
}

void SaveLevel(const SaveController& saves, const LevelController* levelController) {
    if (!levelController || !levelController->levelField()) return;
    static LevelData snapshot;  // the main thread's, reused by every save
    LevelDataSerializer::Serialize(*levelController, snapshot);
    if (!saves.SaveLevelData(snapshot))
        engine::Log::Error("SaveController: the level snapshot could not be written");
}

void LoadLevel(const SaveController& saves, LevelController& levelController) {
    levelController.LoadLevel(saves.LoadLevelData());
}

}  // namespace game
