#include "engine/render/detail/ProgramCache.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine::detail {

namespace {

// An entry: magic, the key it was written for, the driver's binary format, the binary's
// length and a checksum of it, then the binary. A file that disagrees with itself is torn or
// corrupt; one with another key belongs to another driver or other sources.
constexpr char kMagic[8] = {'T', 'F', 'P', 'R', 'O', 'G', '0', '1'};
// Byte offsets that Load reads by number: magic 0, key 8, format 16, length 20, checksum 24,
// binary from 32. A change here or in Store's order of writing must be matched there.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 8 + 4 + 4 + 8;
// Far past any program of ours; a larger file is not one of them.
constexpr std::size_t kMaxEntryBytes = 16u << 20;

// The hash so far goes in as h, so calls can be chained: Build continues from the source hash over
// the driver string, while the checksums start from the standard FNV offset basis.
uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Writes the lowest byte first whatever the host's byte order, so a uint32_t 0x0102 becomes 02 01
// 00 00. The width comes from T, which is why Store casts to fixed-size types.
template <typename T>
void Put(std::vector<uint8_t>& out, T v) {
    for (std::size_t i = 0; i < sizeof v; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

// The inverse of Put. It checks no bounds: the caller must know that sizeof(T) bytes follow p.
template <typename T>
T Take(const uint8_t* p) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

}  // namespace

ProgramCache::ProgramCache(std::string directory, std::string driver)
    : _directory(std::move(directory)), _driver(std::move(driver)) {
    _supported = !_directory.empty() && Supported();
    if (!_supported) return;
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    if (ec) {
        Log::Warning("render: no program cache in " + _directory + ": " + ec.message());
        _supported = false;
        return;
    }
    // The mark outlives a start only when the driver died on a cached binary: one that passes
    // our checksum and the driver's own check can still crash it, run after run.
    if (std::filesystem::exists(std::filesystem::symlink_status(MarkerPath(), ec))) {
        Log::Warning(
            "render: program cache: the last start ended while the driver took a "
            "cached program; dropping the cache and compiling afresh");
        std::filesystem::remove_all(_directory, ec);
        std::filesystem::create_directories(_directory, ec);
        if (ec) _supported = false;
    }
}

std::string ProgramCache::MarkerPath() const {
    return _directory + "/in-use";
}

std::string ProgramCache::CurrentDriver() {
    return GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

bool ProgramCache::Supported() {
#ifdef __EMSCRIPTEN__
    return false;  // WebGL hands out no program binaries
#else
    // Starts at zero because a query that fails leaves the variable untouched, which then reads as
    // unsupported.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A context without the query (a GL 3.3 driver without the extension) flags it.
    while (glGetError() != GL_NO_ERROR) {
    }
    return formats > 0;
#endif
}

// The driver is not part of the name: after a driver change the new entry replaces the old one
// instead of piling up beside it.
std::string ProgramCache::EntryPath(ShaderKind kind, bool es) const {
    return _directory + "/" + ProgramName(kind) + (es ? "-es" : "-core") + ".bin";
}

// The caller owns the returned program. `source`, if given, is set on every path; it starts as
// Compiled and is changed only for a cache hit or a failure.
GLuint ProgramCache::Build(ShaderKind kind, bool es, Source* source) {
    if (source) *source = Source::Compiled;
    if (!_supported) {
        const GLuint p = BuildProgram(kind, es);
        if (!p && source) *source = Source::Failed;
        return p;
    }
    const uint64_t key = Fnv1a(ProgramSourceHash(kind, es),
                               reinterpret_cast<const uint8_t*>(_driver.data()), _driver.size());
    if (const GLuint p = Load(kind, es, key)) {
        if (source) *source = Source::Cached;
        return p;
    }
    const GLuint p = BuildProgram(kind, es, true);
    if (!p) {
        if (source) *source = Source::Failed;
        return 0;
    }
    Store(p, kind, es, key);
    return p;
}

GLuint ProgramCache::Load(ShaderKind kind, bool es, uint64_t key) {
    const std::string path = EntryPath(kind, es);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return 0;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Storage::ReadFile(path, bytes, kMaxEntryBytes, error)) {
        Log::Warning("render: program cache: " + error + "; compiling");
        return 0;
    }
    const uint8_t* p = bytes.data();
    const bool whole = bytes.size() >= kHeaderBytes && std::memcmp(p, kMagic, sizeof kMagic) == 0 &&
                       bytes.size() - kHeaderBytes == Take<uint32_t>(p + 20) &&
                       Take<uint64_t>(p + 24) == Fnv1a(0xcbf29ce484222325ull, p + kHeaderBytes,
                                                       bytes.size() - kHeaderBytes);
    if (!whole) {
        Log::Warning("render: program cache: " + path + " is corrupt; compiling");
        return 0;
    }
    if (Take<uint64_t>(p + 8) != key) {
        Log::Info(std::string("render: program cache: ") + ProgramName(kind) +
                  " was built by another driver or from other sources; compiling");
        return 0;
    }
    // Marked until the binary has linked: should the driver crash on it, the next start
    // finds the mark and drops the cache.
    const int mark = Storage::OpenForAppend(MarkerPath(), error);
    if (mark < 0) {
        Log::Warning("render: program cache: cannot mark it in use: " + error + "; compiling");
        return 0;
    }
    ::close(mark);  // no sync: only the process dying matters here, not the machine
    const GLuint program = glCreateProgram();
    glProgramBinary(program, Take<uint32_t>(p + 16), p + kHeaderBytes,
                    static_cast<GLsizei>(bytes.size() - kHeaderBytes));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    while (glGetError() != GL_NO_ERROR) {
    }
    ::unlink(MarkerPath().c_str());
    if (!ok) {
        Log::Warning(std::string("render: program cache: the driver refused ") + ProgramName(kind) +
                     "; compiling");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Saves as much as it can and reports nothing to Build, whose program is good either way.
void ProgramCache::Store(GLuint program, ShaderKind kind, bool es, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // Keeps header and binary together within the limit Load reads with, so no entry is written
    // that would be turned down for its size.
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxEntryBytes - kHeaderBytes) return;
    std::vector<uint8_t> binary(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    // The driver may write fewer bytes than it announced; the stored length and checksum must
    // cover just those.
    binary.resize(static_cast<std::size_t>(written));
    std::vector<uint8_t> file(kMagic, kMagic + sizeof kMagic);
    Put(file, key);
    Put(file, static_cast<uint32_t>(format));
    Put(file, static_cast<uint32_t>(binary.size()));
    Put(file, Fnv1a(0xcbf29ce484222325ull, binary.data(), binary.size()));
    file.insert(file.end(), binary.begin(), binary.end());
    // A lost entry only costs a compile: no sync, which would stall the start for milliseconds.
    const Storage::UnsyncedWrites unsynced;
    std::string error;
    if (!Storage::WriteFileAtomically(EntryPath(kind, es), file, error))
        Log::Warning("render: program cache: " + error);
}

}  // namespace engine::detail
