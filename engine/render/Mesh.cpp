/*
 * Builds the stock meshes on the CPU and keeps a mesh's bounds and version in step with its data.
 * The box and the bevelled cube come from one grid generator run over six faces, while the plane
 * and the quad are written out by hand. Each builder fills vertices and indices and then calls
 * MarkChanged, the only place where bounds and version are refreshed.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t g_nextMeshId = 1;

struct Face {
    Vector3 normal, right, up;
};
// Right and up of each face as a viewer outside sees it (x right, y up, z forward).
constexpr Face kFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
};

// Gives the point nearest to p in a cube of half-side h around the origin; the rounding below
// pushes outwards from it.
Vector3 Clamp(Vector3 p, float h) {
    return {std::clamp(p.x, -h, h), std::clamp(p.y, -h, h), std::clamp(p.z, -h, h)};
}
}  // namespace

Mesh::Mesh() : _id(g_nextMeshId++) {}

void Mesh::MarkChanged() {
    ++_version;
    if (vertices.empty()) {
        _min = _max = Vector3::Zero();
        return;
    }
    // Starting from a real vertex instead of zero keeps the box tight for a mesh that lies away
    // from the origin.
    _min = _max = vertices[0].position;
    for (const Vertex& v : vertices) {
        _min = {std::min(_min.x, v.position.x), std::min(_min.y, v.position.y),
                std::min(_min.z, v.position.z)};
        _max = {std::max(_max.x, v.position.x), std::max(_max.y, v.position.y),
                std::max(_max.z, v.position.z)};
    }
}

std::shared_ptr<Mesh> Mesh::BevelledCube(float radius, int segments) {
    radius = std::clamp(radius, 0.f, 0.5f);
    segments = radius > 0 ? std::clamp(segments, 1, 8) : 0;
    const float inner = 0.5f - radius;
    // Grid lines along one face edge: the rounded zone, then the flat middle as one span.
    std::vector<float> coords;
    // Radius 0.1 with 2 segments gives the lines -0.5, -0.45, -0.4, 0.4, 0.45 and 0.5, so 5 x 5
    // quads per face.
    for (int k = 0; k <= segments; ++k)
        coords.push_back(-0.5f + radius * static_cast<float>(k) / std::max(segments, 1));
    if (segments == 0) coords = {-0.5f};
    for (int k = 0; k <= segments; ++k)
        coords.push_back(inner + radius * static_cast<float>(k) / std::max(segments, 1));
    if (segments == 0) coords = {-0.5f, 0.5f};
    const int n = static_cast<int>(coords.size());

    auto mesh = std::make_shared<Mesh>();
    for (const Face& f : kFaces) {
        // Faces share no vertices, because each needs its own uv along the common edges; base
        // shifts the indices to this face's block.
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const Vector3 p = f.normal * 0.5f + f.right * coords[i] + f.up * coords[j];
                Vertex v;
                if (radius > 0) {
                    // p lies on the sharp cube and c on the inner one. Going out from c by radius
                    // rounds edges and corners but leaves the flat middle where it was. p is at
                    // least radius away from c along the face normal, so the difference has a
                    // direction.
                    const Vector3 c = Clamp(p, inner);
                    v.normal = (p - c).Normalized();
                    v.position = c + v.normal * radius;
                } else {
                    v.normal = f.normal;
                    v.position = p;
                }
                // Taken from the flat grid, not the rounded position; the bottom row, at -0.5,
                // gets v = 1.
                v.uv = {coords[i] + 0.5f, 0.5f - coords[j]};
                mesh->vertices.push_back(v);
            }
        }
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                const uint32_t bl = base + static_cast<uint32_t>(j * n + i);
                const uint32_t br = bl + 1, tl = bl + static_cast<uint32_t>(n), tr = tl + 1;
                mesh->indices.insert(mesh->indices.end(), {bl, br, tr, bl, tr, tl});
            }
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box() {
    return BevelledCube(0, 0);
}

std::shared_ptr<Mesh> Mesh::Plane() {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 up{0, 1, 0};
    mesh->vertices = {{{-0.5f, 0, -0.5f}, up, {0, 1}},
                      {{0.5f, 0, -0.5f}, up, {1, 1}},
                      {{0.5f, 0, 0.5f}, up, {1, 0}},
                      {{-0.5f, 0, 0.5f}, up, {0, 0}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 back{0, 0, -1};
    mesh->vertices = {{{-0.5f, -0.5f, 0}, back, {0, 1}},
                      {{0.5f, -0.5f, 0}, back, {1, 1}},
                      {{0.5f, 0.5f, 0}, back, {1, 0}},
                      {{-0.5f, 0.5f, 0}, back, {0, 0}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
