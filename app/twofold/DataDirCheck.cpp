/*
 * Proves that a directory can hold the game's files by creating it if needed and writing one byte
 * to a probe file, which is removed again.
 */
#include "app/twofold/DataDirCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

bool WritableDataDir(const std::string& directory, std::string& reason) {
    std::error_code ec;
    // The error code is ignored on purpose: the stat below decides, and its errno supplies the
    // reason.
    std::filesystem::create_directories(directory, ec);
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        reason = "it is not a directory";
        return false;
    }
    // Permissions alone do not tell (root ignores them, a read-only mount does not), so a
    // file is made and written there.
    const std::string probe = directory + "/.twofold-write-check";
    ::unlink(probe.c_str());
    // O_EXCL insists on a new file, so a leftover probe is unlinked first.
    const int fd =
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::string("no file can be made there: ") + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "1", 1) == 1;
    // Saved at once, since close and unlink may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        reason = std::string("nothing can be written there: ") + std::strerror(writeError);
        return false;
    }
    return true;
}

}  // namespace app
