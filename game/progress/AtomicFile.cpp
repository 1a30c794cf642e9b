/*
 * Reads a regular file whole into a byte vector, up to a size limit, and explains a refusal in the
 * error text. The output is emptied first, so a refused file leaves no old bytes behind.
 */
#include "game/progress/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {

namespace {

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(("cannot open " + path).c_str());
        return false;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the type and size belong to the very file being
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file: " + path;
        return false;
    }
    // Tested before the resize, so an oversized file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        error = "file too large: " + path;
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < out.size()) {
        // One read may return less than asked, so each pass continues at done; a call interrupted
        // by a signal is repeated.
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);  // a file that shrank while read is read as it now ends
    return true;
}

}  // namespace game
