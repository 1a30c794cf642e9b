#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
LogLevel g_minLevel = LogLevel::Debug;
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;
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

bool Log::SetFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return true;
    // Never waits: a FIFO or device named like the log is refused, and the game plays on
    // with the log on stderr alone.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    g_file = ::fdopen(fd, "a");
    if (!g_file) ::close(fd);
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
