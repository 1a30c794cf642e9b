#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
LogLevel g_minLevel = LogLevel::Debug;
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;
std::string g_path;
std::size_t g_maxBytes = 0;
std::size_t g_written = 0;  // the file's size, as far as we know
// Lines may come from worker threads (decoding sound, painting pictures).
std::mutex g_mutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D ";
        case LogLevel::Info:
            return "I ";
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
    }
    return "";
}
// Opens the log to append to, never waiting: a FIFO or device named like the log is refused,
// and the game plays on with the log on stderr alone. `size` is what the file holds already.
std::FILE* OpenLogFile(const std::string& path, std::size_t& size) {
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<std::size_t>(info.st_size);
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

// Past its size the log becomes <path>.1 (replacing an older one) and starts again, so a long
// session keeps the latest lines in bounded room. Under g_mutex.
void RotateFile() {
    std::fclose(g_file);
    const std::string old = g_path + ".1";
    std::rename(g_path.c_str(), old.c_str());
    g_file = OpenLogFile(g_path, g_written);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_minLevel) return;
    const std::lock_guard<std::mutex> lock(g_mutex);
    bool echo = true;
    for (LogCapture* c = g_capture; c; c = c->_previous) {
        c->_lines.push_back({level, std::string(message)});
        echo = echo && c->_echo;
    }
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
        std::fflush(g_file);
        g_written += message.size() + 3;
        if (g_maxBytes && g_written > g_maxBytes) RotateFile();
    }
    if (!echo) return;
    // Standard output belongs to what the program prints (a JSON summary, a dump).
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = level;
}
LogLevel Log::MinLevel() {
    return g_minLevel;
}

bool Log::SetFile(const std::string& path, std::size_t maxBytes) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_path = path;
    g_maxBytes = maxBytes;
    if (path.empty()) return true;
    g_file = OpenLogFile(path, g_written);
    return g_file != nullptr;
}

LogCapture::LogCapture(bool echo) : _echo(echo), _previous(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so they come off in reverse order.
    g_capture = _previous;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // Counts messages, not occurrences: a line holding the text twice adds one, and an empty text
    // matches every line.
    for (const LogLine& l : _lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountAtLeast(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : _lines)
        if (l.level >= level) ++n;
    return n;
}

}  // namespace engine
