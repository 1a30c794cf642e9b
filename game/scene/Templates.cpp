/*
 * Fills GameContent with templates, each a name plus a build function that assembles an object
 * when it is run later. The build functions add colliders and gameplay components first and hand
 * the object to the Add...Visuals functions last, because those look up what is already there.
 * They keep pointers or references into the content rather than copies, so the content must stay
 * at the same address and outlive its templates. Looks, body materials and the board layout are
 * mostly read when an object is built, not when the template is made.
 */
#include "game/scene/Templates.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/Trail.h"
#include "game/gameplay/ZoneBox.h"
#include "game/presentation/CubeEffectPoolController.h"
#include "game/presentation/EffectLooks.h"
#include "game/scene/TemplateVisuals.h"

namespace game {

namespace {

// ---------------------------------------------------------------------------------------------
// Bodies

void AddBody(engine::GameObject& go, const BodyMaterial& material, bool continuous) {
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.SetMass(material.mass);
    rb.SetDrag(material.drag);
    rb.SetAngularDrag(material.angularDrag);
    (void)continuous;  // fast bodies get continuous collision from the world
}

// Takes only friction and bounciness from the material; mass and drag go through AddBody. The
// centre is an offset within the object, and callers here leave it at zero and place the object
// instead.
engine::BoxCollider& AddBox(engine::GameObject& go, engine::Vector3 center, engine::Vector3 size,
                            bool trigger, const BodyMaterial& material) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetTrigger(trigger);
    box.SetFriction(material.friction);
    box.SetBounciness(material.bounciness);
    return box;
}

// ---------------------------------------------------------------------------------------------

enum class Kind { Numbered, Dynamite, Joker, AdCube };

constexpr float kCubeSize = 1;  // every cube is a unit box

// Assembles any kind of cube: body, collider, the component for its kind, then the child objects.
// The visuals come last because AddCubeVisuals searches the children for CubeLabels and Trail.
void BuildCube(engine::GameObject& root, const GameContent& c, Kind kind, int number,
               const CubeLook& look) {
    root.SetTag("cube");
    AddBody(root, c.cubeBody, true);
    AddBox(root, {}, {kCubeSize, kCubeSize, kCubeSize}, false, c.cubeBody);
    Cube* cube = nullptr;
    // Every Kind needs a case here, since cube is dereferenced right after the switch. The special
    // components are handled through the same Cube pointer, so the fields below are set alike for
    // all.
    switch (kind) {
        case Kind::Numbered:
            cube = &root.AddComponent<Cube>();
            break;
        case Kind::Dynamite:
            cube = &root.AddComponent<Dynamite>();
            break;
        case Kind::Joker:
            cube = &root.AddComponent<Joker>();
            break;
        case Kind::AdCube:
            cube = &root.AddComponent<AdCube>();
            break;
    }
    cube->number = number;
    cube->createEffect1 = look.blast;
    cube->createEffect2 = look.confetti;
    // Only numbered cubes carry labels; the special ones show a fixed text.
    if (kind == Kind::Numbered)
        root.scene().CreateObject("Labels", &root.transform()).AddComponent<CubeLabels>();
    root.scene().CreateObject("Trail", &root.transform()).AddComponent<Trail>();
    // Indexed by the value of Kind, so the entries must stay in the order of that enum: Joker is 2
    // and picks the third one. A new kind needs an entry in both.
    static constexpr CubeFace kFaces[] = {CubeFace::Numbered, CubeFace::Dynamite, CubeFace::Joker,
                                          CubeFace::AdCube};
    AddCubeVisuals(root, look, kFaces[static_cast<int>(kind)], look.trail);
}

// The collider is a trigger, so it reports overlaps without pushing cubes away. The visible coin
// is a separate child given to Coin as coinModel, so turning the model leaves the root and its
// trigger where they are.
void BuildCoin(engine::GameObject& root, const GameContent& c) {
    root.SetTag("coin");
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetTrigger(true);
    engine::GameObject& model = root.scene().CreateObject("Model", &root.transform());
    root.AddComponent<Coin>().coinModel = &model.transform();
    AddCoinVisuals(model, c.coinLook);
}

// Sets only the position; rotation and scale keep their defaults, so collider sizes given to
// AddBox are not stretched.
engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vector3 localPos) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPos);
    return go;
}

// A zone is not a collider: its centre and rotation live in the transform and only the size is
// stored in ZoneBox.
ZoneBox& AddZone(engine::GameObject& parent, const char* name, const BoxShape& box) {
    engine::GameObject& go = Child(parent, name, box.center);
    go.transform().SetLocalEulerAngles(box.euler);
    auto& zone = go.AddComponent<ZoneBox>();
    zone.size = box.size;
    return zone;
}

// Builds the playing field and records its parts in LevelField. The Board component and the
// "Floor" child must exist before AddBoardVisuals at the end, which finds them by type and by
// name. Only the floor body and walls hang from the floor; points, zones and the blocker hang from
// the root and do not tilt with it.
void BuildBoard(engine::GameObject& root, const GameContent& c) {
    const BoardLayout& b = c.board;
    auto& field = root.AddComponent<LevelField>();
    auto& look = root.AddComponent<Board>();
    look.floorColor = b.floorColor;
    look.bordersColor = b.borderColor;
    field._board = &look;

    // The floor tilts about its pivot and carries the walls with it.
    engine::GameObject& floor = Child(root, "Floor", b.floorPivot);
    field.floor = &floor.transform();
    const float length = b.farZ - b.nearZ;
    // Children of the floor are placed relative to its pivot, so the pivot is taken off: a board
    // middle of 5 with pivot z 2 gives 3.
    const float midZ = (b.farZ + b.nearZ) * 0.5f - b.floorPivot.z;
    // Puts the foot of the collision walls at y 0: a fence height of 4 gives a centre of 2 in
    // board space. Collision uses fenceHeight, while the drawn walls use borderHeight, so the two
    // can differ.
    const float wallY = b.fenceHeight * 0.5f - b.floorPivot.y;
    const float t = b.borderThickness;
    const float halfW = b.width * 0.5f;
    // One unit thick and centred at -0.5, so its top is at y 0. It extends one border thickness
    // beyond the playing area on each side to lie under the walls as well.
    AddBox(Child(floor, "FloorBody", {0, -0.5f - b.floorPivot.y, midZ}), {},
           {b.width + 2 * t, 1, length + 2 * t}, false, b.floorBody);
    AddBox(Child(floor, "BorderLeft", {-halfW - t * 0.5f, wallY, midZ}), {},
           {t, b.fenceHeight, length}, false, b.borderBody);
    AddBox(Child(floor, "BorderRight", {halfW + t * 0.5f, wallY, midZ}), {},
           {t, b.fenceHeight, length}, false, b.borderBody);
    // The far and near walls are wider by two thicknesses, which closes the corners that the side
    // walls leave open.
    AddBox(Child(floor, "BorderFar", {0, wallY, b.farZ + t * 0.5f - b.floorPivot.z}), {},
           {b.width + 2 * t, b.fenceHeight, t}, false, b.borderBody);
    AddBox(Child(floor, "BorderNear", {0, wallY, b.nearZ - t * 0.5f - b.floorPivot.z}), {},
           {b.width + 2 * t, b.fenceHeight, t}, false, b.borderBody);

    // Inside the walls, on the floor (its top at y 0) and below the top of the fence.
    const float half = kCubeSize * 0.5f;
    // These are limits for a cube's centre, half a cube in from each surface: a width of 6 allows
    // x from -2.5 to 2.5. They are in board space, without the pivot offset used for the walls.
    field.cubeArea = {{-halfW + half, half, b.nearZ + half},
                      {halfW - half, b.fenceHeight - half, b.farZ - half},
                      kCubeSize};

    field.point1 = &Child(root, "Point1", b.point1).transform();
    field.point2 = &Child(root, "Point2", b.point2).transform();
    field.deathArea = &AddZone(root, "DeathArea", b.deathArea);
    field.coinDropArea = &AddZone(root, "CoinDropArea", b.coinDropArea);

    // The trigger is a child of the death area, so the area's centre is subtracted to turn a board
    // position into a local one. A rotation on the area turns the trigger with it.
    engine::GameObject& lose = Child(field.deathArea->gameObject(), "LoseTrigger",
                                     b.loseTrigger.center - b.deathArea.center);
    lose.SetTag("lose");
    AddBox(lose, {}, b.loseTrigger.size, true, b.floorBody);

    engine::GameObject& blocker = Child(root, "ShakeBlocker", b.shakeBlocker.center);
    AddBox(blocker, {}, b.shakeBlocker.size, false, b.borderBody);
    // Starts inactive, so it blocks nothing until it is switched on through field.shakeBlocker.
    blocker.SetActive(false);
    field.shakeBlocker = &blocker;
    AddBoardVisuals(root, b);
}

// The effect plays its particles on every spawn and ends (back to its pool, or destroyed)
// when they have stopped.
engine::Template EffectTemplate(const EffectLook& look, bool pooled, engine::Color color) {
    engine::Template t;
    t.name = look.name;
    // The look is captured by reference and must outlive the template, while the colour is copied
    // now. A later change to the look's own colour therefore does not reach this template.
    t.build = [&look, pooled, color](engine::GameObject& root) {
        if (pooled) root.AddComponent<CubeEffectPoolController>();
        AddEffectVisuals(root, look, color);
    };
    return t;
}

}  // namespace

// Call it once the looks, effect looks and layout are filled in: effect names and colours are read
// immediately, the rest when objects are built. Calling it again replaces the templates instead of
// adding to them.
void BuildTemplates(GameContent& c) {
    const GameContent* content = &c;
    c.numberedCubes.resize(18);
    for (int i = 0; i < 18; ++i) {
        CubeTemplate& t = c.numberedCubes[static_cast<std::size_t>(i)];
        // Doubles with each step: index 0 gives 2, index 10 gives 2048 and index 17 gives 262144.
        t.number = 2 << i;
        t.tmpl.name = "Cube" + std::to_string(t.number);
        const int number = t.number;
        // Number and index are copied because t and i are gone or changed by the time this runs.
        // The look is fetched by index without a check, so looks needs an entry for each cube that
        // gets built.
        t.tmpl.build = [content, number, i](engine::GameObject& root) {
            BuildCube(root, *content, Kind::Numbered, number,
                      content->looks[static_cast<std::size_t>(i)]);
        };
    }
    // The look is passed as a pointer to a member of the content, so it is read at build time like
    // those of the numbered cubes.
    auto special = [content](CubeTemplate& t, const char* name, Kind kind, const CubeLook* look) {
        t.number = 0;  // never equal to a numbered cube; a snapshot does not bring it back
        t.tmpl.name = name;
        t.tmpl.build = [content, kind, look](engine::GameObject& root) {
            BuildCube(root, *content, kind, 0, *look);
        };
    };
    special(c.dynamite, "Dynamite", Kind::Dynamite, &c.dynamiteLook);
    special(c.joker, "Joker", Kind::Joker, &c.jokerLook);
    special(c.adCube, "AdCube", Kind::AdCube, &c.adCubeLook);

    c.coin = {"Coin", [content](engine::GameObject& root) { BuildCoin(root, *content); }};
    c.boardTemplate = {"Level",
                       [content](engine::GameObject& root) { BuildBoard(root, *content); }};
    c.aimingMarker = {"AimingMarker", [](engine::GameObject& root) {
                          engine::GameObject& line =
                              root.scene().CreateObject("Line", &root.transform());
                          // Centred 3 ahead and 5 long, the line runs from 0.5 to 5.5. With the
                          // root at the centre of a unit cube, it starts at the front face, 0.05
                          // above the cube's base.
                          line.transform().SetLocalPosition({0, -0.45f, 3});
                          line.transform().SetLocalScale({0.08f, 0.02f, 5});
                          AddAimingMarkerVisuals(line);
                      }};
    c.scoreFly = {"ScoreFly", [](engine::GameObject& root) { AddScoreFlyVisuals(root); }};
    // For effects with one fixed colour, taken from the look itself, unlike the merge effects
    // below.
    auto single = [&c](EffectKind kind) {
        const EffectLook& look = c.Effect(kind);
        return EffectTemplate(look, true, look.color);
    };
    c.dynamiteExplosion = single(EffectKind::Explosion);
    c.jokerEffect = single(EffectKind::Joker);
    c.adCubeEffect = single(EffectKind::AdCube);
    c.coinEffect = single(EffectKind::Coin);
    c.victoryEffect = single(EffectKind::Victory);
    // The loop below appends, so both lists are emptied first. This keeps index i matched to
    // numberedCubes[i] if the templates are built again.
    c.blast.clear();
    c.confetti.clear();
    for (std::size_t i = 0; i < 18; ++i) {
        // Merge effects take the colour of the cube they celebrate.
        const EffectLook& blast = c.Effect(EffectKind::Blast);
        // With fewer than 18 looks, the remaining entries use the blast's own colour, for the
        // confetti too.
        const engine::Color color = i < c.looks.size() ? c.looks[i].color : blast.color;
        c.blast.push_back(EffectTemplate(blast, true, color));
        c.confetti.push_back(EffectTemplate(c.Effect(EffectKind::Confetti), true, color));
        // All copies come out with their look's name, so each is renamed by index: blast_0 goes
        // with cube 2 and blast_10 with cube 2048.
        c.blast.back().name = "blast_" + std::to_string(i);
        c.confetti.back().name = "confetti_" + std::to_string(i);
    }
}

}  // namespace game
