#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string g_dataDir;

std::string WithoutTrailingSeparator(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\'))
        p.pop_back();
    return p;
}

void MakeDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("platform: cannot make the data directory " + dir + ": " + ec.message());
}
}  // namespace

void Storage::SetDataDir(std::string directory) {
    g_dataDir = WithoutTrailingSeparator(std::move(directory));
    if (g_dataDir.empty()) return;
    MakeDirectory(g_dataDir);
}

const std::string& Storage::DataDir() {
    if (!g_dataDir.empty()) return g_dataDir;
    if (char* pref = SDL_GetPrefPath("Twofold", "Twofold")) {
        g_dataDir = WithoutTrailingSeparator(pref);
        SDL_free(pref);
    } else {
        g_dataDir = "twofold-data";
        Log::Warning(std::string("platform: no per-user data path (") + SDL_GetError() +
                     "); using ./" + g_dataDir);
        MakeDirectory(g_dataDir);
    }
    return g_dataDir;
}

bool Storage::ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

bool Storage::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("platform: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("platform: writing " + path + " failed: " + std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

}  // namespace engine
