/*
 * Keeps the GPU copies of meshes and textures, made on first request and refreshed when the
 * source's version differs from the one last uploaded. Entries are found by the source's id and
 * watch it without keeping it alive, so Sweep can drop the ones whose source is gone. Pictures of
 * face size can instead take a layer of one shared array, which FaceLayer hands out and
 * GrowFaceArray enlarges. Calls here need the GL context current and leave their own bindings
 * behind.
 */
#include "engine/render/detail/GpuResources.h"

#include <cstddef>

namespace engine::detail {

// One running total for all instances, reckoned from picture sizes at 4 bytes a pixel. Mesh
// buffers and the 1×1 white texture are not counted. Each upload, growth, sweep and teardown has
// to adjust it by the same amount it stored, or it drifts.
std::int64_t& GlTextureBytes() {
    static std::int64_t bytes = 0;
    return bytes;
}

// Needs the context that made the objects still current. The byte counter outlives this object, so
// its share is given back here.
GpuResources::~GpuResources() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : _textures) {
        glDeleteTextures(1, &t.id);
        GlTextureBytes() -= t.bytes;
    }
    if (_faceArray) glDeleteTextures(1, &_faceArray);
    GlTextureBytes() -= _faceArrayBytes;
    if (_white) glDeleteTextures(1, &_white);
}

// Null for a missing mesh or one without indices, before an entry is made. Sweep may erase the
// entry behind the returned pointer, so it should not be kept across that call.
GpuResources::GpuMesh* GpuResources::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = _meshes[mesh->id()];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The vertex array object records this index buffer and the attribute layout below, so
        // later draws need only bind the object.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        g.source = mesh;
    }
    if (g.version != mesh->version()) {
        glBindVertexArray(g.vao);
        // The array buffer binding, unlike the index buffer's, is not part of the vertex array
        // object, so it must be bound again before the data is replaced.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh->indices.size());
        g.version = mesh->version();
    }
    return &g;
}

// Returns a texture name, not a binding: when nothing needs uploading, no bind happens here, so
// the caller binds the result itself.
GLuint GpuResources::Get(const std::shared_ptr<Texture>& texture) {
    if (!_white) {
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        const uint8_t px[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter wants mipmaps; with a single level the texture would be
        // incomplete and not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (!texture) return _white;
    GpuTexture& g = _textures[texture->id()];
    if (!g.id) {
        glGenTextures(1, &g.id);
        g.source = texture;
    }
    if (g.version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        _mips.Build(texture->pixels().data(), texture->width(), texture->height());
        for (std::size_t i = 0; i < _mips.levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, _mips.levels[i].width,
                         _mips.levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _mips.Level(i));
        // Level 0 is the picture itself and the built levels follow from 1, so their count is also
        // the last level's index. Without this limit, sampling could expect levels that were not
        // supplied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        static_cast<GLint>(_mips.levels.size()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Painting on demand restores the version, so reading the pixels above does not cause
        // another upload next time.
        g.version = texture->version();
        // Takes off the previous upload's size first, so a changed picture is not counted twice.
        GlTextureBytes() -= g.bytes;
        g.bytes = static_cast<std::int64_t>(texture->width()) * texture->height() * 4;
        for (const MipLevel& m : _mips.levels)
            g.bytes += static_cast<std::int64_t>(m.width) * m.height * 4;
        GlTextureBytes() += g.bytes;
        // A picture from a file needs no CPU copy once the GPU has it.
        texture->ReleasePixels();
    }
    return g.id;
}

void GpuResources::GrowFaceArray(int capacity) {
    GLuint array = 0;
    glGenTextures(1, &array);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    int level = 0;
    GlTextureBytes() -= _faceArrayBytes;
    _faceArrayBytes = 0;
    // Halves from 128 to 1, giving 8 levels and a last index of 7. One layer takes 87,380 bytes
    // over all levels, so 32 layers take 2,796,160.
    for (int size = Texture::kFaceSize; size >= 1; size /= 2, ++level) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, capacity, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        _faceArrayBytes += static_cast<std::int64_t>(size) * size * capacity * 4;
    }
    GlTextureBytes() += _faceArrayBytes;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, level - 1);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (_faceArray) glDeleteTextures(1, &_faceArray);
    // Must be set before the uploads below, since Upload binds _faceArray.
    _faceArray = array;
    _layerCapacity = capacity;
    // The old layers went with the old array: upload every live one again.
    for (auto& [id, l] : _layers)
        if (auto src = l.source.lock(); src && l.layer >= 0 && l.layer < capacity) Upload(l, *src);
}

// Expects a face-sized picture and a layer inside the current array. The CPU pixels are kept here,
// and GrowFaceArray reads them again.
void GpuResources::Upload(Layer& l, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, _faceArray);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, l.layer, Texture::kFaceSize, Texture::kFaceSize,
                    1, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    // Only this layer's levels: generating the array's mipmaps would redo every layer.
    _mips.Build(t.pixels().data(), Texture::kFaceSize, Texture::kFaceSize);
    for (std::size_t i = 0; i < _mips.levels.size(); ++i)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(i + 1), 0, 0, l.layer,
                        _mips.levels[i].width, _mips.levels[i].height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        _mips.Level(i));
    l.version = t.version();
}

// Gives -1 for a picture that is missing or not exactly face-sized. Otherwise the layer stays the
// same for as long as the picture lives, even when the array grows.
int GpuResources::FaceLayer(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() != Texture::kFaceSize ||
        texture->height() != Texture::kFaceSize)
        return -1;
    Layer& l = _layers[texture->id()];
    if (l.layer < 0) {
        if (!_freeLayers.empty()) {
            l.layer = _freeLayers.back();
            _freeLayers.pop_back();
        } else {
            l.layer = _layerCount++;
        }
        l.source = texture;
        // Picture versions start at 1, so 0 forces an upload over whatever a reused layer held
        // before.
        l.version = 0;
    }
    // Layers 0 to 31 fit the first array; asking for layer 32 doubles it to 64. Growing already
    // uploads this new layer, since its source is set, and the version test below then skips a
    // second upload.
    if (l.layer >= _layerCapacity) GrowFaceArray(_layerCapacity ? _layerCapacity * 2 : 32);
    if (l.version != texture->version()) Upload(l, *texture);
    return l.layer;
}

void GpuResources::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            GlTextureBytes() -= it->second.bytes;
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _layers.begin(); it != _layers.end();) {
        if (it->second.source.expired()) {
            // The layer number goes back for reuse before its entry is erased. The array itself
            // keeps its size, so its bytes stay counted.
            _freeLayers.push_back(it->second.layer);
            it = _layers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
