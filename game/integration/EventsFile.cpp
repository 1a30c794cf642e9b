#include "game/integration/EventsFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

EventsFile::EventsFile(std::string dataDirectory, std::size_t maxBytes)
    : _path(std::move(dataDirectory) + "/analytics/events.jsonl"), _maxBytes(maxBytes) {}

double EventsFile::Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string EventsFile::ToJsonLine(const RecordedEvent& e) {
    ordered_json params = ordered_json::object();
    for (const auto& entry : e.params.entries()) {
        // A named reference, not a structured binding: clang 14 cannot capture those.
        const auto& key = entry.first;
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    params[key] = nullptr;
                else
                    params[key] = v;
            },
            entry.second);
    }
    ordered_json line = {{"time", e.time},
                         {"backend", e.backEnd},
                         {"session", e.session},
                         {"name", e.name},
                         {"params", std::move(params)}};
    // Strings from the game may hold broken UTF-8; they are written with replacement marks.
    return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool EventsFile::Append(const std::vector<RecordedEvent>& events) {
    if (events.empty()) return true;
    std::string text;
    for (const RecordedEvent& e : events)
        text += ToJsonLine(e) + '\n';
    std::error_code ec;
    fs::create_directories(fs::path(_path).parent_path(), ec);
    const auto size = fs::file_size(_path, ec);
    if (!ec && size + text.size() > _maxBytes) fs::rename(_path, _path + ".1", ec);
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    out << text;
    out.flush();
    if (out) return true;
    if (!_failureLogged)
        engine::Log::Warning("[ANALYTICS] -> cannot write the events file " + _path);
    _failureLogged = true;
    return false;
}

}  // namespace game
