#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::DataDirLock(const std::string& directory) {
    const std::string path = directory + "/" + kFileName;
    // Close-on-exec: a program the game starts must not inherit (and so keep) the lock.
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                 0644);
    if (_fd < 0) {
        _reason = "cannot make " + path + ": " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(_fd);
        _fd = -1;
        _reason = path + " is not a regular file; refused";
        return;
    }
    // flock belongs to the open file, not the process: it survives fork and exec only where
    // the descriptor does, and closing another descriptor of the same file keeps it.
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(_fd);
        _fd = -1;
        if (err == EWOULDBLOCK) {
            _state = State::Busy;
            _reason = "another process holds " + path;
        } else {
            _reason = "cannot lock " + path + ": " + std::strerror(err);
        }
        return;
    }
    _state = State::Held;
}

DataDirLock::~DataDirLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
