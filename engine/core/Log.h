#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Messages go to every installed sink, the log file if one is set, and
// stderr; stdout is left to the program's own output. Never used for secrets.
namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) {
    Write(LogLevel::Debug, m);
}
inline void Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

// Messages below this level are dropped before reaching any sink.
void SetMinLevel(LogLevel level);
LogLevel MinLevel();
// Also append every message to this file (empty path: stop). Returns false if it cannot open
// it or it is not a regular file (a FIFO there is refused at once, never waited on). Once the
// file passes maxBytes it is renamed to <path>.1 (replacing an older one) and begun anew;
// 0 never rotates it.
inline constexpr std::size_t kLogFileMaxBytes = 1u << 20;
bool SetFile(const std::string& path, std::size_t maxBytes = kLogFileMaxBytes);
}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every message while it lives (tests). Captures nest; the console stays quiet while
// any capture is installed unless it was made with echo.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Whether some message contains the text.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountAtLeast(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> _lines;
    bool _echo;
    LogCapture* _previous;
};

}  // namespace engine
