/*
 * Dresses objects the gameplay side has already assembled with meshes, materials and trail or
 * score components. Each public function takes an object whose gameplay parts exist, looks up what
 * it needs among its components and children, and adds renderers to it or to new child objects.
 * Order therefore matters: a cube needs its label and trail children first, and a board its Board
 * component and "Floor" child. Sizes are applied as local scale on shared meshes, so a child of a
 * scaled part inherits that scale too.
 */
#include "game/scene/TemplateVisuals.h"

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/Trail.h"
#include "game/presentation/BoardView.h"
#include "game/presentation/CubeFaceView.h"
#include "game/presentation/EffectLooks.h"
#include "game/presentation/ScoreFly.h"
#include "game/presentation/TrailView.h"
#include "game/presentation/VisualAssets.h"

namespace game {

namespace {

using engine::Color;

// Returns the new renderer so callers can go on to set its shadow flags or keep its address in a
// view. The material may be null, as it is for the score text.
engine::MeshRenderer& AddRenderer(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material) {
    return go.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Position and scale are in the parent's space and multiply with the parent's own scale. That is
// why board parts hang from the unscaled floor rather than from one another.
engine::GameObject& Part(engine::GameObject& parent, const char* name, engine::Vector3 pos,
                         engine::Vector3 scale) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalScale(scale);
    return go;
}

}  // namespace

// The result points to a string literal, so it stays valid and nobody frees it. A numbered face
// leaves the switch and gets the empty text at the end.
const char* CubeFaceText(CubeFace face) {
    switch (face) {
        case CubeFace::Dynamite:
            return "TNT";
        case CubeFace::Joker:
            return "x2";
        case CubeFace::AdCube:
            return "AD";
        case CubeFace::Numbered:
            break;
    }
    return "";
}

// Looks for CubeLabels and Trail among the cube's children, so both must be created before this
// call; BuildCube does so. The trail flag alone gives no ribbon: without a Trail component the
// function ends after the body.
void AddCubeVisuals(engine::GameObject& cube, const CubeLook& look, CubeFace face, bool trail) {
    if (face == CubeFace::Numbered) {
        // The label comes from CubeLabels once the cube knows its number; until then a blank
        // face of its colour.
        auto& view = cube.AddComponent<CubeFaceView>();
        view.background = look.color;
        view.textColor = look.textColor;
        // The view keeps the renderer's address so the face can be changed after this call.
        view.body = &AddRenderer(cube, VisualAssets::CubeMesh(),
                                 VisualAssets::FaceMaterial("", look.color, look.textColor));
        view.labels = cube.GetComponentInChildren<CubeLabels>(true);
        // If the labels already hold a text, it is shown at once; otherwise the blank face set
        // above stays.
        if (view.labels && !view.labels->texts.empty()) view.Show(view.labels->texts[0]);
    } else {
        AddRenderer(cube, VisualAssets::CubeMesh(),
                    VisualAssets::FaceMaterial(CubeFaceText(face), look.color, look.textColor));
    }

    Trail* t = cube.GetComponentInChildren<Trail>(true);
    if (!trail || !t) return;
    auto& ribbon = t->gameObject().AddComponent<engine::TrailRenderer>();
    ribbon.time = 0.25f;
    ribbon.startWidth = 0.8f;
    ribbon.endWidth = 0.1f;
    // Blends 40% of the way to white, so a channel of 0.5 becomes 0.7. The blend covers alpha as
    // well, which is why alpha is set afterwards.
    ribbon.startColor = Color::Lerp(look.color, {1, 1, 1, 1}, 0.4f);
    ribbon.startColor.a = 0.55f;
    // Same colour with zero alpha, so the ribbon fades out along its length instead of ending in a
    // hard edge.
    ribbon.endColor = {look.color.r, look.color.g, look.color.b, 0};
    ribbon.emitting = false;
    auto& view = t->gameObject().AddComponent<TrailView>();
    view.trail = t;
    view.ribbon = &ribbon;
}

void AddCoinVisuals(engine::GameObject& model, const CubeLook& look) {
    // Unlit, so the spinning coin stays bright gold whichever way it faces; a darker rim round
    // a raised face reads as minted.
    engine::GameObject& disc = Part(model, "Disc", {}, {0.7f, 0.7f, 0.14f});
    auto& rim = AddRenderer(
        disc, VisualAssets::CoinMesh(),
        VisualAssets::ColorMaterial(Color::Lerp(look.color, {0.55f, 0.3f, 0, 1}, 0.35f), false));
    rim.receiveShadows = false;
    // The face is a child of the disc, so the scales multiply: 0.72 * 0.7 = 0.504 across and 1.3 *
    // 0.14 = 0.182 deep. Being deeper than the disc's 0.14, it stands out by 0.021 on both sides
    // and leaves the rim visible around it.
    engine::GameObject& boss = Part(disc, "Face", {}, {0.72f, 0.72f, 1.3f});
    AddRenderer(boss, VisualAssets::CoinMesh(), VisualAssets::ColorMaterial(look.color, false))
        .receiveShadows = false;
}

// Builds the visible board over the colliders from BuildBoard, using the same layout and pivot so
// that both tilt together. Layout values are in board space, while the parts are children of the
// floor, so the pivot's y and z are subtracted. With nearZ 0, farZ 10 and pivot z 2, midZ is 3,
// which lands at 5 on the board.
void AddBoardVisuals(engine::GameObject& board, const BoardLayout& b) {
    auto& view = board.AddComponent<BoardView>();
    view.board = board.GetComponent<Board>();
    engine::Transform* floorT = board.transform().Find("Floor");
    engine::GameObject& floor = floorT ? floorT->gameObject() : board;
    // Without a "Floor" child the parts go straight on the board, where there is no pivot offset
    // to take off.
    const engine::Vector3 pivot = floorT ? b.floorPivot : engine::Vector3{};

    const float length = b.farZ - b.nearZ;
    const float midZ = (b.farZ + b.nearZ) * 0.5f - pivot.z;
    const float t = b.borderThickness;
    const float halfW = b.width * 0.5f;
    const float h = b.borderHeight;
    const float slab = 0.6f;  // the floor's visible thickness
    // The slab, the picture, the walls and the rims are all handed this one material object.
    auto white = VisualAssets::ColorMaterial({1, 1, 1, 1});

    // Centred half its thickness down, the slab spans y -0.6 to 0, so its top matches the top of
    // the floor collider.
    engine::GameObject& slabGo =
        Part(floor, "FloorView", {0, -slab * 0.5f - pivot.y, midZ}, {b.width, slab, length});
    view.floor = &AddRenderer(slabGo, VisualAssets::BoxMesh(), white);
    view.floor->castShadows = false;
    // The floor's picture lies on the slab's top, its upper edge at the far wall.
    engine::GameObject& top =
        Part(floor, "FloorPicture", {0, 0.002f - pivot.y, midZ}, {b.width, 1, length});
    // Raised by 0.002 to keep it from flickering against the slab's top, and disabled until it is
    // wanted.
    view.floorTop = &AddRenderer(top, VisualAssets::PlaneMesh(), white);
    view.floorTop->castShadows = false;
    view.floorTop->SetEnabled(false);

    // Walls reach from the slab's underside to their top: with h 1 the centre is 0.2 and the size
    // 1.6, giving -0.6 to 1. The near wall rises to only 0.4 of that height. The side walls are
    // longer by two thicknesses and fill the corners, so the far and near walls span just the
    // width and do not overlap them.
    const struct {
        const char* name;
        engine::Vector3 pos, size;
    } borders[] = {
        {"BorderLeftView",
         {-halfW - t * 0.5f, (h - slab) * 0.5f - pivot.y, midZ},
         {t, h + slab, length + 2 * t}},
        {"BorderRightView",
         {halfW + t * 0.5f, (h - slab) * 0.5f - pivot.y, midZ},
         {t, h + slab, length + 2 * t}},
        {"BorderFarView",
         {0, (h - slab) * 0.5f - pivot.y, b.farZ + t * 0.5f - pivot.z},
         {b.width, h + slab, t}},
        {"BorderNearView",
         {0, (h * 0.4f - slab) * 0.5f - pivot.y, b.nearZ - t * 0.5f - pivot.z},
         {b.width, h * 0.4f + slab, t}},
    };
    // Each wall carries a lighter rim along its top, so the edge reads against the floor.
    constexpr float kRim = 0.1f;
    // Rims are children of the floor, not of their wall, whose scale would stretch them. Each sits
    // on the wall's top and overhangs it by 0.02 per side. Borders and rims are appended together,
    // so equal indices belong to the same wall.
    for (const auto& e : borders) {
        engine::GameObject& go = Part(floor, e.name, e.pos, e.size);
        view.borders.push_back(&AddRenderer(go, VisualAssets::BoxMesh(), white));
        const engine::Vector3 rimPos{e.pos.x, e.pos.y + e.size.y * 0.5f + kRim * 0.5f, e.pos.z};
        const engine::Vector3 rimSize{e.size.x + 0.04f, kRim, e.size.z + 0.04f};
        engine::GameObject& rim = Part(floor, "Rim", rimPos, rimSize);
        view.rims.push_back(&AddRenderer(rim, VisualAssets::BoxMesh(), white));
    }

    // The lose line: where the death area ends towards the board, a red stripe on the floor.
    const float loseZ = b.deathArea.center.z + b.deathArea.size.z * 0.5f;
    // The death area's far edge is its centre plus half its depth: centre 1 and depth 2 put the
    // line at z 2. The area's rotation is not considered. The stripe's top is at y 0.01, above the
    // floor picture at 0.002.
    engine::GameObject& line =
        Part(floor, "LoseLine", {0, 0.005f - pivot.y, loseZ - pivot.z}, {b.width, 0.01f, 0.08f});
    auto& r = AddRenderer(line, VisualAssets::BoxMesh(),
                          VisualAssets::ColorMaterial({0.93f, 0.33f, 0.33f, 0.75f}, false, true));
    r.castShadows = false;
    r.receiveShadows = false;
}

// The caller has already placed and stretched the object; this only makes it visible, as a flat
// overlay outside the shadow pass.
void AddAimingMarkerVisuals(engine::GameObject& line) {
    auto& r = AddRenderer(line, VisualAssets::BoxMesh(), VisualAssets::DashMaterial());
    r.castShadows = false;
    r.receiveShadows = false;
}

void AddEffectVisuals(engine::GameObject& effect, const EffectLook& look, Color color) {
    AddEffectParticles(effect, look, color);
}

void AddScoreFlyVisuals(engine::GameObject& root) {
    // The root faces the camera, so the text sits a little towards it: rising out of the cube
    // that scored, it shows in front of it instead of inside.
    engine::GameObject& text = root.scene().CreateObject("Text", &root.transform());
    text.transform().SetLocalPosition({0, 0, -0.9f});
    // The quad starts without a material. ScoreFly receives this renderer through _filter below,
    // so the two must stay on the same object tree.
    auto& r = AddRenderer(text, VisualAssets::QuadMesh(), nullptr);
    r.castShadows = false;
    r.receiveShadows = false;
    root.AddComponent<ScoreFly>()._filter = &r;
}

}  // namespace game
