#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

// A language the game has texts for: the name the device reports (the engine's system
// language name, or a culture's display name for the three regional variants) and the code
// that names its text table.
struct Language {
    std::string_view name;
    std::string_view code;
};

// Every supported language, English first.
std::span<const Language> SupportedLanguages();

// The code of a language name ("Spanish (Spain)" -> "ES-EU"); none for a name not listed.
// Names are compared exactly.
std::optional<std::string_view> FindLanguageCode(std::string_view name);

// The name of a table code ("ES-EU" -> "Spanish (Spain)"); none for an unknown code.
std::optional<std::string_view> FindLanguageName(std::string_view code);

}  // namespace game
