#include "game/integration/EventsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            if (const std::size_t n = engine::Utf8::SequenceLength(text, at)) {
                out.append(text.substr(at, n));
                at += n;
            } else {
                engine::Utf8::Next(text, at);  // past the malformed run
                engine::Utf8::Append(out, engine::Utf8::kReplacement);
            }
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// JSON has no form for infinity or NaN, hence the null. to_chars gives the shortest digits that
// read back as the same double, whatever the locale, and 32 characters hold the longest of them.
void AppendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    out += text;
    // Written as a float, as it is one: "3.0", not "3".
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendNumber(std::string& out, int32_t v) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// One write may take only part of the text, so the loop drops what was taken and goes on with the
// rest. An interrupted call is tried again; a result of 0 counts as failure, or the loop could
// spin forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// _rotated is built from _path, so _path must stay declared before it in the class.
EventsFile::EventsFile(std::string dataDirectory, std::size_t maxBytes)
    : _path(std::move(dataDirectory) + "/analytics/events.jsonl"),
      _rotated(_path + ".1"),
      _maxBytes(maxBytes) {
    _text.reserve(4096);
}

double EventsFile::Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void EventsFile::AppendJsonLine(const RecordedEvent& e, std::string& out) {
    out += "{\"time\":";
    AppendNumber(out, e.time);
    out += ",\"backend\":";
    AppendString(out, e.backEnd);
    out += ",\"session\":";
    AppendNumber(out, e.session);
    out += ",\"name\":";
    AppendString(out, e.name);
    out += ",\"params\":";
    AppendParamsJson(e.params, out);
    out += '}';
}

void EventsFile::AppendParamsJson(const EventParams& params, std::string& out) {
    out += '{';
    for (std::size_t i = 0; i < params.size(); ++i) {
        const EventParams::Entry entry = params[i];
        if (i > 0) out += ',';
        AppendString(out, entry.key);
        out += ':';
        // The bool branch must come before the last one: a bool would convert to int32_t in
        // AppendNumber and be written as 1 or 0.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    out += "null";
                else if constexpr (std::is_same_v<V, std::string_view>)
                    AppendString(out, v);
                else if constexpr (std::is_same_v<V, bool>)
                    out += v ? "true" : "false";
                else
                    AppendNumber(out, v);
            },
            entry.value);
    }
    out += '}';
}

std::string EventsFile::ToJsonLine(const RecordedEvent& e) {
    std::string line;
    AppendJsonLine(e, line);
    return line;
}

// The batch goes out as one text, so the move to the second file falls between batches, never
// inside one.
bool EventsFile::Append(std::span<const RecordedEvent> events) {
    if (events.empty()) return true;
    _text.clear();
    for (const RecordedEvent& e : events) {
        AppendJsonLine(e, _text);
        _text += '\n';
    }
    return WriteOrReport(_text);
}

bool EventsFile::AppendLines(std::string_view lines) {
    return lines.empty() || WriteOrReport(lines);
}

bool EventsFile::WriteOrReport(std::string_view text) {
    std::string error;
    if (WriteText(text, error)) return true;
    if (!_failureLogged)
        engine::Log::Warning("[ANALYTICS] -> cannot write the events file: " + error);
    _failureLogged = true;
    return false;
}

bool EventsFile::WriteText(std::string_view text, std::string& error) {
    struct stat info {};
    if (::stat(_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) + text.size() > _maxBytes)
        ::rename(_path.c_str(), _rotated.c_str());
    int fd = engine::Storage::OpenForAppend(_path, error);
    if (fd < 0 && errno == ENOENT) {  // the folder is made on the first write, or again
        std::error_code ec;
        fs::create_directories(fs::path(_path).parent_path(), ec);
        fd = engine::Storage::OpenForAppend(_path, error);
    }
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, text);
    if (::close(fd) == 0 && ok) return true;
    error = _path + ": " + std::strerror(errno);
    return false;
}

}  // namespace game
