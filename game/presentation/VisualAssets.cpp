/*
 * Builds the meshes, textures and materials that game objects share, each on first request, and
 * keeps them for the rest of the process. Single assets sit in function-local statics; face and
 * colour materials sit in caches searched by their exact look. Callers receive the shared object
 * itself, not a copy, so changing a returned mesh or material changes it for everyone who holds
 * it.
 */
#include "game/presentation/VisualAssets.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace game::VisualAssets {

namespace {

// Cache keys compare colours exactly: a look's colours come from content, unchanged.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Multiplying before each XOR makes channel order count, so red and blue of the same strength
// normally hash apart.
std::size_t HashColor(engine::Color c) {
    std::size_t h = 0;
    for (float v : {c.r, c.g, c.b, c.a})
        h = h * 1000003u ^ std::hash<float>{}(v);
    return h;
}

// A face material's key. Lookups go by string_view, so a cube made in play builds no string.
struct FaceKey {
    // Only borrows the caller's characters, which is enough for the length of one lookup.
    std::string_view text;
    engine::Color background, textColor;
};
struct FaceEntry {
    // An owned copy, because the entry outlives the view it was looked up with.
    std::string text;
    engine::Color background, textColor;
    std::shared_ptr<engine::Material> material;
};
// Only narrows the search: different looks may share a hash, so FaceMaterial still compares text
// and colours.
std::size_t HashFace(const FaceKey& k) {
    return std::hash<std::string_view>{}(k.text) ^ HashColor(k.background) * 31 ^
           HashColor(k.textColor) * 131;
}

engine::NumberFaceTextures& Faces() {
    static engine::NumberFaceTextures faces;
    return faces;
}

// Builds a disc of radius 0.5 from z -0.5 to 0.5. With 32 segments each cap has 33 vertices and
// the rim 66, 132 in all, and the caps and the rim take 192 indices each.
std::shared_ptr<engine::Mesh> MakeCoin(int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    auto& v = mesh->vertices;
    auto& idx = mesh->indices;
    const float r = 0.5f, h = 0.5f;
    // Two caps facing -z and +z, then the rim with its own outward normals.
    for (float side : {-1.f, 1.f}) {
        const uint32_t centre = static_cast<uint32_t>(v.size());
        v.push_back({{0, 0, side * h}, {0, 0, side}, {0.5f, 0.5f}});
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / segments;
            const float x = std::cos(a) * r, y = std::sin(a) * r;
            // The cap's picture is the circle inscribed in the texture: x from -0.5 to 0.5 maps to
            // u from 0 to 1, and y is flipped because v grows downwards.
            v.push_back({{x, y, side * h}, {0, 0, side}, {0.5f + x, 0.5f - y}});
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
            // The remainder closes the fan: with 32 segments, i = 31 joins back to rim point 0.
            const uint32_t b = centre + 1 + static_cast<uint32_t>((i + 1) % segments);
            // Counter-clockwise seen from the side the cap faces (left-handed, as Mesh::Box).
            if (side > 0)
                idx.insert(idx.end(), {centre, b, a});
            else
                idx.insert(idx.end(), {centre, a, b});
        }
    }
    const uint32_t rim = static_cast<uint32_t>(v.size());
    // One column more than there are segments. The first and last stand in the same place but
    // carry u = 0 and u = 1; sharing one column would squeeze the whole texture backwards into the
    // last segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / segments;
        const float x = std::cos(a), y = std::sin(a);
        const float u = static_cast<float>(i) / segments;
        v.push_back({{x * r, y * r, -h}, {x, y, 0}, {u, 1}});
        v.push_back({{x * r, y * r, h}, {x, y, 0}, {u, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = rim + 2 * static_cast<uint32_t>(i);
        // Even offsets lie at -z and odd ones at +z, so a to a + 3 are the corners of one rim
        // panel. At i = 31 the last index is rim + 65, the final vertex.
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> CubeMesh() {
    static const auto mesh = engine::Mesh::BevelledCube(0.1f, 3);
    return mesh;
}
std::shared_ptr<engine::Mesh> BoxMesh() {
    static const auto mesh = engine::Mesh::Box();
    return mesh;
}
std::shared_ptr<engine::Mesh> QuadMesh() {
    static const auto mesh = engine::Mesh::Quad();
    return mesh;
}
std::shared_ptr<engine::Mesh> PlaneMesh() {
    static const auto mesh = engine::Mesh::Plane();
    return mesh;
}
std::shared_ptr<engine::Mesh> CoinMesh() {
    static const auto mesh = MakeCoin(32);
    return mesh;
}

// Returns the cached material for this look or makes and stores one. Entries are never removed, so
// each distinct text and colour pair costs a material for good.
std::shared_ptr<engine::Material> FaceMaterial(std::string_view text, engine::Color background,
                                               engine::Color textColor) {
    // Buckets by hash; a handful of looks per set, so a short scan of a bucket is enough.
    static std::unordered_multimap<std::size_t, FaceEntry> materials;
    const FaceKey key{text, background, textColor};
    const std::size_t hash = HashFace(key);
    for (auto [it, end] = materials.equal_range(hash); it != end; ++it) {
        const FaceEntry& e = it->second;
        if (e.text == text && SameColor(e.background, background) &&
            SameColor(e.textColor, textColor))
            return e.material;
    }
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = Faces().Get(text, background, textColor);
    materials.emplace(hash, FaceEntry{std::string(text), background, textColor, material});
    return material;
}

// The key is the colour with both flags, so lit and unlit versions of one colour are separate
// materials. The search is linear, which suits a short list of colours.
std::shared_ptr<engine::Material> ColorMaterial(engine::Color color, bool lit, bool transparent) {
    struct Entry {
        engine::Color color;
        bool lit, transparent;
        std::shared_ptr<engine::Material> material;
    };
    static std::vector<Entry> materials;
    for (const Entry& e : materials)
        if (SameColor(e.color, color) && e.lit == lit && e.transparent == transparent)
            return e.material;
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    material->lit = lit;
    material->transparent = transparent;
    materials.push_back({color, lit, transparent, material});
    return material;
}

std::shared_ptr<engine::Texture> DashTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        constexpr int kW = 4, kH = 128, kDashes = 10;
        auto t = std::make_shared<engine::Texture>(kW, kH);
        for (int y = 0; y < kH; ++y) {
            // Solid dashes with soft ends; the strip fades out towards its far end.
            const float phase = std::fmod(static_cast<float>(y) * kDashes / kH, 1.f);
            // Ten dashes over 128 rows make a period of 12.8 rows. At mid-period (phase 0.5) the
            // value is 0.6 * 6 = 3.6, clamped to 1; at phase 0 it is -2.4, clamped to 0. Factor 6
            // sets how steep the soft ends are.
            const float dash = engine::Mathf::Clamp01((0.6f - std::fabs(phase - 0.5f) * 2) * 6);
            // Runs from 0.35 at row 0 through 0.675 at row 64 to about 0.995 at row 127.
            const float fade = 0.35f + 0.65f * static_cast<float>(y) / kH;
            for (int x = 0; x < kW; ++x)
                t->SetPixel(x, y, {1, 1, 1, dash * fade});
        }
        t->MarkChanged();
        return t;
    }();
    return texture;
}

// Set up once, on the first call, which also builds the dash texture if nothing has asked for it
// yet.
std::shared_ptr<engine::Material> DashMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>();
        // Dark enough to read on the pale floors, light enough not to hide the cubes behind it.
        m->color = {0.32f, 0.42f, 0.58f, 0.75f};
        m->mainTexture = DashTexture();
        m->lit = false;
        m->transparent = true;
        return m;
    }();
    return material;
}

}  // namespace game::VisualAssets
