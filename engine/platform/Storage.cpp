#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/detail/BrowserPage.h"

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

namespace {
int g_unsyncedScopes = 0;

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string NotRegular(const std::string& path) {
    return path + " is not a regular file (a directory, FIFO or device); refused";
}

std::string TooLarge(const std::string& path, std::size_t maxBytes) {
    return path + " is larger than the " + std::to_string(maxBytes) + " bytes allowed; refused";
}

// The folder of path, written into out (whose room is reused).
void DirectoryOf(const std::string& path, std::string& out) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        out.assign(".");
    else if (slash == 0)
        out.assign("/");
    else
        out.assign(path, 0, slash);
}

// Reads until the end of the file, refusing it once it holds more than maxBytes: the size
// seen before reading is only where the buffer starts, as the file may grow meanwhile.
template <class Buffer>
bool ReadAll(int fd, const std::string& path, std::size_t size, std::size_t maxBytes, Buffer& out,
             std::string& error) {
    out.resize(std::min(size, maxBytes) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes) {
                error = TooLarge(path, maxBytes);
                return false;
            }
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read " + path);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return true;
}

template <class Buffer>
bool ReadBounded(const std::string& path, Buffer& out, std::size_t maxBytes, std::string& error) {
    out.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = Reason("cannot read " + path);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegular(path);
        return false;
    }
    // O_NONBLOCK: should the path turn into a FIFO after the check, open returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason("cannot open " + path);
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = Reason("cannot read " + path);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = NotRegular(path);
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ok = false;
        error = TooLarge(path, maxBytes);
    } else {
        ok = ReadAll(fd, path, static_cast<std::size_t>(info.st_size), maxBytes, out, error);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool IsRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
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

bool Storage::ReadFile(const std::string& path, std::string& out, std::size_t maxBytes,
                       std::string& error) {
    return ReadBounded(path, out, maxBytes, error);
}

bool Storage::ReadFile(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes,
                       std::string& error) {
    return ReadBounded(path, out, maxBytes, error);
}

bool Storage::WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                  std::string& error) {
    // One fixed name per file: a temporary left by a crash is simply replaced next time. The
    // name's buffer is kept, so a save made every shot builds no string.
    thread_local std::string temp;
    temp.assign(path);
    temp.append(".tmp");
    // Made anew and exclusively: whatever holds the name (a FIFO would block the open for
    // good, a link would send the bytes elsewhere) goes first.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = Reason("cannot create " + temp);
        return false;
    }
    if (!IsRegular(fd)) {
        ::close(fd);
        error = NotRegular(temp);
        return false;
    }
    const bool sync = g_unsyncedScopes == 0;
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason("cannot write " + temp);
    if (ok && sync && ::fsync(fd) != 0) {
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
    // In the browser the file lives in memory until copied to IndexedDB: every save is, so a
    // closed tab loses nothing.
    BrowserPage::SyncData();
    if (!sync) return true;
    // Makes the rename itself durable; the new file is complete either way. The folder's name
    // goes into the kept buffer too.
    DirectoryOf(path, temp);
    const int dir = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int Storage::OpenForAppend(const std::string& path, std::string& error) {
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one,
    // and one with a reader is refused below.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
        error = Reason("cannot open " + path);
        return -1;
    }
    if (!IsRegular(fd)) {
        ::close(fd);
        error = NotRegular(path);
        return -1;
    }
    return fd;
}

bool Storage::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string error;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    if (WriteFileAtomically(path, data, error)) return true;
    Log::Error("platform: " + error);
    return false;
}

Storage::UnsyncedWrites::UnsyncedWrites() {
    ++g_unsyncedScopes;
}

Storage::UnsyncedWrites::~UnsyncedWrites() {
    --g_unsyncedScopes;
}

}  // namespace engine
