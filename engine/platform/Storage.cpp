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

namespace {
std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool Storage::WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                  std::string& error) {
    // One fixed name per file: a temporary left by a crash is simply replaced next time.
    const std::string temp = path + ".tmp";
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = Reason("cannot create " + temp);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason("cannot write " + temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Reason("cannot sync " + temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("cannot close " + temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("cannot replace " + path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable; the new file is complete either way.
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Storage::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string error;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    if (WriteFileAtomically(path, data, error)) return true;
    Log::Error("platform: " + error);
    return false;
}

}  // namespace engine
