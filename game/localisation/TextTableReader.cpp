/*
 * Turns a JSON table of texts into a list of LocaleData, either from a string or from a file under
 * the content root. Load builds the path, reads the file within a size limit and hands the text to
 * ReadTextTable, which checks the nesting before parsing and then walks the array. A fault in the
 * document as a whole rejects the table, while a fault in one element is logged and costs only
 * that element. The root override is shared by the whole program, and a path is built from its
 * value at the time of the call.
 */
#include "game/localisation/TextTableReader.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

using nlohmann::json;

// Far above any real table (a few kilobytes); a larger file is broken or hostile.
constexpr std::size_t kMaxTableBytes = 4u << 20;
// A table is an array of flat objects; a "text" of another type may nest a little.
constexpr int kMaxTableDepth = 32;

// Empty: the engine's content directory.
std::string& RootOverride() {
    // Being created on first use, the string is ready even when called during static
    // initialisation elsewhere.
    static std::string root;
    return root;
}

const std::string& Root() {
    return RootOverride().empty() ? engine::Resources::ContentDir() : RootOverride();
}

void Warn(std::string_view fileName, std::size_t index, std::string_view what) {
    engine::Log::Warning("Localization: " + std::string(fileName) + ": element " +
                         std::to_string(index) + " " + std::string(what) + "; skipped");
}

}  // namespace

bool ReadTextTable(std::string_view document, std::string_view fileName,
                   std::vector<LocaleData>& out) {
    out.clear();
    // Turning a nested "text" into its JSON text recurses once per level.
    if (!engine::IsJsonNestingWithin(document, kMaxTableDepth)) {
        engine::Log::Error("Localization: " + std::string(fileName) + " nests deeper than " +
                           std::to_string(kMaxTableDepth) + " levels; its texts are not used");
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    const json root = json::parse(document, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error("Localization: " + std::string(fileName) +
                           " is not valid UTF-8 JSON; its texts are not used");
        return false;
    }
    if (!root.is_array()) {
        engine::Log::Error("Localization: " + std::string(fileName) +
                           " is not a JSON array of {\"id\", \"text\"} objects; its texts are "
                           "not used");
        return false;
    }
    out.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const json& element = root[i];
        if (!element.is_object()) {
            Warn(fileName, i, "is not an object");
            continue;
        }
        auto id = element.find("id");
        if (id == element.end() || id->is_null()) {
            Warn(fileName, i, "has no \"id\"");
            continue;
        }
        if (id->is_structured()) {
            Warn(fileName, i, "has an \"id\" that is not a string");
            continue;
        }
        // A number or boolean id becomes its JSON text, so 12 is stored under the key "12".
        std::string key = id->is_string() ? id->get<std::string>() : id->dump();
        auto text = element.find("text");
        std::string value;
        if (text == element.end() || text->is_null())
            value = " ";
        else if (text->is_string())
            value = text->get<std::string>();
        else
            value = text->dump();
        out.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

void TextResources::SetContentRoot(std::string directory) {
    // An empty directory brings back the engine's content directory.
    RootOverride() = std::move(directory);
}

const std::string& TextResources::ContentRoot() {
    return Root();
}

std::string TextResources::FilePath(std::string_view resource) {
    return Root() + "/" + std::string(resource) + ".json";
}

TextTableLoad TextResources::Load(std::string_view resource, std::vector<LocaleData>& out) {
    namespace fs = std::filesystem;
    // The early returns below do not reach ReadTextTable, so out has to be emptied here too.
    out.clear();
    const std::string path = FilePath(resource);
    std::error_code ec;
    if (!fs::exists(path, ec)) return TextTableLoad::Missing;
    std::string text, error;
    if (!engine::Storage::ReadFile(path, text, kMaxTableBytes, error)) {
        engine::Log::Error("Localization: " + error + "; its texts are not used");
        return TextTableLoad::Malformed;
    }
    // The full path goes in as the file name, so that logged errors tell which file they concern.
    return ReadTextTable(text, path, out) ? TextTableLoad::Loaded : TextTableLoad::Malformed;
}

}  // namespace game
