/*
 * Settles on a content directory and maps relative names to files inside it. Exists and Read both
 * go through Resolve, which refuses names that are absolute or contain a ".." component, tries a
 * few extensions, then checks where links really lead. Read passes the resulting path to Storage
 * for the size-limited read.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

#ifndef TWOFOLD_DEFAULT_CONTENT_DIR
#define TWOFOLD_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string g_contentDir;

// Whether the path stays inside the base once "..", "." and links are followed.
bool IsInside(const fs::path& base, const fs::path& p) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec) return false;
    auto b = base.begin(), r = real.begin();
    // Compares whole components, so /a/content2/x is not inside /a/content though the text starts
    // alike. The base must already be canonical, as Resolve passes it.
    for (; b != base.end(); ++b, ++r)
        if (r == real.end() || *b != *r) return false;
    return true;
}

// Every content folder has this file; a folder without it is not one.
constexpr const char* kContentMarker = "levels.json";

// An installed game ships its content beside the program or in ../share/twofold.
std::string BesideProgram() {
    std::error_code ec;
    // This link exists on Linux; where it can't be read the result is empty and ContentDir falls
    // back to the built-in default.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const fs::path& dir : {exe.parent_path() / "content",
                                exe.parent_path() / ".." / "share" / "twofold" / "content"})
        if (fs::is_regular_file(dir / kContentMarker, ec)) return dir.lexically_normal().string();
    return {};
}

bool IsPlainRelative(std::string_view rel) {
    if (rel.empty() || rel.front() == '/' || rel.find('\0') != std::string_view::npos) return false;
    // Only a whole ".." component is refused: "a/../b" fails, "a..b" passes.
    for (const fs::path& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetContentDir(std::string directory) {
    g_contentDir = std::move(directory);
}

const std::string& Resources::ContentDir() {
    if (g_contentDir.empty()) {
        const char* env = std::getenv("TWOFOLD_CONTENT_DIR");
        // A variable set to nothing counts as unset. The choice is stored, so later changes to the
        // environment have no effect.
        g_contentDir = env && *env ? env : BesideProgram();
        if (g_contentDir.empty()) g_contentDir = TWOFOLD_DEFAULT_CONTENT_DIR;
    }
    return g_contentDir;
}

std::string Resources::CheckContentDir() {
    const std::string& dir = ContentDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "the content folder " + dir + " does not exist";
    if (!fs::is_regular_file(fs::path(dir) / kContentMarker, ec))
        return "the content folder " + dir + " holds no " + kContentMarker;
    return {};
}

bool Resources::Resolve(std::string_view rel, std::string& outPath) {
    if (!IsPlainRelative(rel)) {
        Log::Error("resources: refused a path outside the content directory: " + std::string(rel));
        return false;
    }
    std::error_code ec;
    fs::path base = fs::weakly_canonical(ContentDir(), ec);
    if (ec) return false;
    // The exact name goes first and the first match wins, so with both a.json and a.txt present
    // "a" gives a.json.
    for (const char* ext : {"", ".json", ".txt", ".wav", ".png"}) {
        fs::path p = base / (std::string(rel) + ext);
        if (!fs::is_regular_file(p, ec)) continue;
        if (!IsInside(base, p)) {
            Log::Error("resources: refused a path outside the content directory: " +
                       std::string(rel));
            return false;
        }
        outPath = p.string();
        return true;
    }
    return false;
}

bool Resources::Exists(std::string_view rel) {
    std::string p;
    // Checking the name first keeps a mere question from logging Resolve's refusal.
    return IsPlainRelative(rel) && Resolve(rel, p);
}

bool Resources::Read(std::string_view rel, std::string& out, std::size_t maxBytes) {
    std::string path;
    if (!Resolve(rel, path)) {
        // Resolve has already logged a name that is not plain.
        if (IsPlainRelative(rel)) Log::Error("resources: no such resource: " + std::string(rel));
        return false;
    }
    std::string error;
    if (!Storage::ReadFile(path, out, maxBytes, error)) {
        Log::Error("resources: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
