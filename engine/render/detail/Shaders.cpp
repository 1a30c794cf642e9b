/*
 * Turns the GLSL text held here into linked GL programs. BuildProgram picks a row of kSources by
 * ShaderKind, puts the desktop or ES header in front of both sources and hands them to Link, which
 * compiles and joins the two stages; a failure at any step is logged and comes back as 0.
 * ProgramSourceHash runs over the same header and sources, so it changes whenever the text given
 * to the compiler does. The resolve program stands outside the table and takes the desktop header.
 * Building needs a current GL context; names and hashes do not.
 */
#include "engine/render/detail/Shaders.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Every source is written once in the common subset of GLSL 3.30 and GLSL ES 3.00; only the
// version line and the precision statements differ.
constexpr const char* kCoreHeader = "#version 330 core\n";
// ES gives fragment shaders no default float precision, and these two sampler types none in either
// stage, so the bodies would not compile without these statements. The version line has to stay
// first.
constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DArray;\nprecision highp sampler2DShadow;\n";

// The model matrix arrives as its four columns, since one attribute location holds at most a vec4.
// Normals go through the plain upper 3 x 3, which keeps them perpendicular under rotation and
// uniform scale; the fragment stage restores their length.
constexpr const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;  // x face layer (-1: none), y receives shadows, z lit
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
out vec4 vParams;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// A face layer wins over uTex, and unlit fragments leave before any lighting. uLightDir points the
// way the light travels and must have unit length. Points outside the shadow map count as lit. The
// depth bias grows from 0.0015 facing the light to 0.0045 edge-on. With uShadowRadius 2 the
// outermost taps lie 2 texels away. Shadow dims only the directional part: strength 0.6 in full
// shadow leaves 0.4 of it, and the ambient light stays whole.
constexpr const char* kLitFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2DArray uFaces;
uniform sampler2DShadow uShadow;
uniform int uUseTex;
uniform int uShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowRadius;
uniform float uShadowTexel;
out vec4 fragColor;
float ShadowFactor(vec3 n) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - max(dot(n, -uLightDir), 0.0));
    float lit = 0.0;
    // 5 x 5 taps of hardware-filtered comparisons: soft edges.
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
            vec2 o = vec2(float(x), float(y)) * uShadowTexel * uShadowRadius * 0.5;
            lit += texture(uShadow, vec3(p.xy + o, p.z - bias));
        }
    return lit / 25.0;
}
void main() {
    vec4 base = vColor;
    if (vParams.x >= 0.0) base *= texture(uFaces, vec3(vUv, vParams.x));
    else if (uUseTex == 1) base *= texture(uTex, vUv);
    if (vParams.z < 0.5) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float shadow = 1.0;
    if (uShadows == 1 && vParams.y > 0.5) shadow = mix(1.0, ShadowFactor(n), uShadowStrength);
    vec3 light = uAmbient + uLightColor * diffuse * shadow;
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// The attribute locations match those of kLitVs, so the same vertex layout can feed both programs.
constexpr const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
}
)";

constexpr const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), hence clip corners (-1,-1), (3,-1) and
// (-1,3); the visible part has vPos from 0 to 1. Depth lands on the far plane, so a strict
// less-than test against a depth cleared to 1 would reject it.
constexpr const char* kSkyVs = R"(
out vec2 vPos;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vPos = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Key times must ascend. Each pass blends on from the previous result: with keys at 0, 0.5 and 1
// and t = 0.75, the first pass reaches key 1 fully and the second goes halfway to key 2. Outside
// the keys the end colours hold, and two equal times make a hard step, the 1e-5 keeping the
// division finite.
constexpr const char* kSkyFs = R"(
in vec2 vPos;
uniform vec4 uKeyColors[8];
uniform float uKeyTimes[8];
uniform int uKeyCount;
uniform int uHorizontal;
out vec4 fragColor;
void main() {
    float t = uHorizontal == 1 ? vPos.x : vPos.y;
    vec4 c = uKeyColors[0];
    for (int i = 1; i < 8; ++i) {
        if (i >= uKeyCount) break;
        float span = max(uKeyTimes[i] - uKeyTimes[i - 1], 1e-5);
        c = mix(c, uKeyColors[i], clamp((t - uKeyTimes[i - 1]) / span, 0.0, 1.0));
    }
    fragColor = vec4(c.rgb, 1.0);
}
)";

// Corners are expected at -0.5 and 0.5, so the axes span the full width and height of the quad and
// vUv runs from 0 to 1.
constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec3 aAxisU;
layout(location = 3) in vec3 aAxisV;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aCorner + 0.5;
    vColor = aColor;
    vec3 world = aCenter + aAxisU * aCorner.x + aAxisV * aCorner.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Without a texture the quad becomes a soft disc, solid out to 0.6 of its half-width and gone at
// 1.0, so the corners (distance 1.41) are discarded.
constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uUseTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTex == 1) c *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    else c.a *= 1.0 - smoothstep(0.6, 1.0, length(vUv * 2.0 - 1.0));
    if (c.a <= 0.003) discard;
    fragColor = c;
}
)";

constexpr const char* kImmediateVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Mode 2 scales only alpha, so glyph edges fade without darkening the text colour.
constexpr const char* kImmediateFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uUseTex;  // 0 colour only, 1 RGBA picture, 2 coverage in red (glyph atlas)
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTex == 1) c *= texture(uTex, vUv);
    else if (uUseTex == 2) c.a *= texture(uTex, vUv).r;
    fragColor = c;
}
)";

// Desktop only (ES 3.0 has no multisampled textures): the samples of each pixel averaged, as
// a resolving blit does. Software rasterisers draw this much sooner on the first frame than
// they set up their own blit.
constexpr const char* kResolveVs = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord sits at pixel centres, so 10.5 truncates to texel 10; the target must line up with
// the texture's origin. uSamples has to be at least 1 and no more than the texture holds.
constexpr const char* kResolveFs = R"(
uniform sampler2DMS uFrame;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) c += texelFetch(uFrame, p, i);
    fragColor = c / float(uSamples);
}
)";

GLuint Compile(GLenum stage, const char* header, const char* body, const char* name) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("render: shader ") + name + " did not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Rows are indexed by the value of ShaderKind, so they must keep its order; the assertion below
// checks only how many there are.
constexpr const char* kSources[][3] = {
    {kLitVs, kLitFs, "lit"},
    {kDepthVs, kDepthFs, "depth"},
    {kSkyVs, kSkyFs, "sky"},
    {kParticleVs, kParticleFs, "particle"},
    {kImmediateVs, kImmediateFs, "immediate"},
};
static_assert(std::size(kSources) == static_cast<std::size_t>(ShaderKind::Count));

// Takes the running hash and returns it updated, so chained calls hash their pieces as one stream.
// Reading bytes as unsigned char keeps those above 127 from being sign-extended into the upper
// bits.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

// The kind must be a real one: Count would index past the table, here and in the functions below.
const char* ProgramName(ShaderKind kind) {
    return kSources[static_cast<int>(kind)][2];
}

uint64_t ProgramSourceHash(ShaderKind kind, bool es) {
    const auto& src = kSources[static_cast<int>(kind)];
    uint64_t h = 0xcbf29ce484222325ull;
    // Each part ends with a zero byte, so moving text from one part to the next changes it.
    for (const char* part : {es ? kEsHeader : kCoreHeader, src[0], src[1]})
        h = Fnv1a(h, std::string_view(part, std::strlen(part) + 1));
    return h;
}

namespace {

GLuint Link(const char* header, const char* vsSource, const char* fsSource, const char* name,
            bool retrievable) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, header, vsSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fsSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    // The hint takes effect at link time, so it has to come before glLinkProgram.
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program, which
    // leaves the caller a single object to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("render: program ") + name + " did not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

GLuint BuildProgram(ShaderKind kind, bool es, bool retrievable) {
    const auto& src = kSources[static_cast<int>(kind)];
    return Link(es ? kEsHeader : kCoreHeader, src[0], src[1], src[2], retrievable);
}

GLuint BuildResolveProgram() {
    return Link(kCoreHeader, kResolveVs, kResolveFs, "resolve", false);
}

}  // namespace engine::detail
