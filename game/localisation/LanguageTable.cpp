#include "game/localisation/LanguageTable.h"

#include <array>

namespace game {

namespace {

// Latin-American Spanish is "ES_LA" with an underscore and European Spanish "ES-EU" with a
// hyphen; the table files carry these codes as they are.
constexpr std::array<Language, 19> kLanguages{{
    {"English", "EN"},
    {"Russian", "RU"},
    {"German", "DE"},
    {"Spanish", "ES_LA"},
    {"Spanish (Spain)", "ES-EU"},
    {"French", "FR"},
    {"Portuguese", "PT-BR"},
    {"Portuguese (Portugal)", "PT-EU"},
    {"Korean", "KO"},
    {"Japanese", "JA"},
    {"ChineseSimplified", "ZH-S"},
    {"ChineseTraditional", "ZH-T"},
    {"Italian", "IT"},
    {"Thai", "TH"},
    {"Indonesian", "ID"},
    {"Vietnamese", "VI"},
    {"Polish", "PL"},
    {"Turkish", "TR"},
    {"Malay (Malaysia)", "Malay"},
}};

}  // namespace

std::span<const Language> SupportedLanguages() {
    return kLanguages;
}

std::optional<std::string_view> FindLanguageCode(std::string_view name) {
    for (const Language& l : kLanguages)
        if (l.name == name) return l.code;
    return std::nullopt;
}

std::optional<std::string_view> FindLanguageName(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return l.name;
    return std::nullopt;
}

}  // namespace game
