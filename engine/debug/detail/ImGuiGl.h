#pragma once

struct ImDrawData;

namespace engine::detail {

// Draws ImGui's draw lists with OpenGL 3.3 core or OpenGL ES 3.0 (the same calls; only the
// shader's version line differs): one program, one vertex array, the font atlas as a texture.
// Leaves the GL state it changes as it found it.
class ImGuiGl {
public:
    explicit ImGuiGl(bool es);
    ~ImGuiGl();
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;

    bool ok() const { return _program != 0; }
    // (Re)uploads the font atlas of the current ImGui context.
    void UploadFonts();
    void Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

private:
    unsigned _program = 0, _vao = 0, _vbo = 0, _ebo = 0, _font = 0;
    int _uProjection = -1, _uTexture = -1;
};

}  // namespace engine::detail
