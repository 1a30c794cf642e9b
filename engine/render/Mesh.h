#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // v runs down from the top of a picture, as images are stored
};

// Triangles on the CPU. The renderer uploads a mesh on first use and again whenever its
// version moves; headless runs never upload anything.
class Mesh {
public:
    Mesh();
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }
    // Call after editing vertices or indices.
    void MarkChanged();
    Vector3 boundsMin() const { return _min; }
    Vector3 boundsMax() const { return _max; }

    // A unit cube (-0.5 to 0.5) with rounded edges of the given radius and segments per edge.
    // Every face maps the whole picture, upright seen from outside (the top face reads from
    // -z), so a number texture shows on each; the rounded edges take the picture's border.
    static std::shared_ptr<Mesh> BevelledCube(float radius = 0.08f, int segments = 2);
    // A unit box with sharp edges and the same per-face mapping (borders, walls, floors).
    static std::shared_ptr<Mesh> Box();
    // A unit square in the xz plane facing +y (a floor), the picture's top towards +z.
    static std::shared_ptr<Mesh> Plane();
    // A unit square in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad();

private:
    uint64_t _id;
    uint32_t _version = 1;
    Vector3 _min, _max;
};

}  // namespace engine
