#pragma once

#include <cstdint>
#include <string>

#include "engine/render/detail/Gl.h"
#include "engine/render/detail/Shaders.h"

namespace engine::detail {

// Linked shader programs kept between runs as the driver's own binaries, one file per program
// in a directory (the data directory's "programs"). An entry is used only when it was written
// by the same driver (vendor, renderer and version) for the same sources; anything else, a
// torn or corrupt file, or a binary the driver refuses, is compiled as usual (logged) and the
// entry written again. Where the driver offers no binary format, or no directory is given,
// every program is compiled. A binary that passes every check can still crash the driver;
// a mark kept while one loads lets the next start find that out and drop the cache.
class ProgramCache {
public:
    enum class Source { Compiled, Cached, Failed };

    // `driver` names the driver the binaries belong to; CurrentDriver() for the one in use.
    ProgramCache(std::string directory, std::string driver);
    static std::string CurrentDriver();
    // Whether the context can hand out and take back program binaries.
    static bool Supported();

    GLuint Build(ShaderKind kind, bool es, Source* source = nullptr);
    std::string EntryPath(ShaderKind kind, bool es) const;
    // Present while the driver takes a cached binary; one left by an earlier start means the
    // driver died on it, and the whole cache is dropped.
    std::string MarkerPath() const;

private:
    GLuint Load(ShaderKind kind, bool es, uint64_t key);
    void Store(GLuint program, ShaderKind kind, bool es, uint64_t key);

    std::string _directory;
    std::string _driver;
    bool _supported = false;
};

}  // namespace engine::detail
