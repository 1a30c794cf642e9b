#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/MipChain.h"

namespace engine::detail {

// Bytes of every texture and render target the renderers hold in GL now, as uploaded (mipmaps
// and samples counted): what the driver keeps for us. Main thread only.
std::int64_t& GlTextureBytes();

// GL copies of meshes and textures, keyed by their ids, uploaded on first use and again when
// their version moves; entries whose CPU object died are freed by Sweep.
class GpuResources {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        std::weak_ptr<Mesh> source;
    };

    ~GpuResources();
    // Binds the attribute layout of Vertex at locations 0 to 2 in the mesh's VAO.
    GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // The face array layer of a kFaceSize picture (uploading it if needed), or -1.
    int FaceLayer(const std::shared_ptr<Texture>& texture);
    GLuint faceArray() const { return _faceArray; }
    GLuint white() const { return _white; }
    void Sweep();

private:
    struct GpuTexture {
        GLuint id = 0;
        std::int64_t bytes = 0;
        uint32_t version = 0;
        std::weak_ptr<Texture> source;
    };
    struct Layer {
        int layer = -1;
        uint32_t version = 0;
        std::weak_ptr<Texture> source;
    };
    void GrowFaceArray(int capacity);
    void Upload(Layer& l, const Texture& t);
    MipChain _mips;  // scratch for the levels of the picture being uploaded

    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    std::unordered_map<uint64_t, Layer> _layers;
    std::vector<int> _freeLayers;
    int _layerCount = 0;
    int _layerCapacity = 0;
    std::int64_t _faceArrayBytes = 0;
    GLuint _faceArray = 0;
    GLuint _white = 0;
};

}  // namespace engine::detail
