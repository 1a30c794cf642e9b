/*
 * Turns a locale tag into the engine's language name, a readable display name and a country code.
 * Current takes the override if one is set, else SDL's first preferred locale, else the
 * environment's, and passes the last two through Describe. Describe splits the tag, evens out its
 * case and looks the pieces up in two fixed tables. The override is shared by the whole process
 * and has no lock.
 */
#include "engine/platform/DeviceLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Codes are lower case because the lookup compares exactly. Several codes may share a systemName,
// as the older "iw" does with "he".
struct Language {
    const char* code;         // ISO 639
    const char* displayName;  // English name of the language
    const char* systemName;   // the engine's system-language name
};

// Chinese is resolved by script and region below.
const Language kLanguages[] = {
    {"af", "Afrikaans", "Afrikaans"},
    {"ar", "Arabic", "Arabic"},
    {"eu", "Basque", "Basque"},
    {"be", "Belarusian", "Belarusian"},
    {"bg", "Bulgarian", "Bulgarian"},
    {"ca", "Catalan", "Catalan"},
    {"zh", "Chinese", "ChineseSimplified"},
    {"cs", "Czech", "Czech"},
    {"da", "Danish", "Danish"},
    {"nl", "Dutch", "Dutch"},
    {"en", "English", "English"},
    {"et", "Estonian", "Estonian"},
    {"fo", "Faroese", "Faroese"},
    {"fi", "Finnish", "Finnish"},
    {"fr", "French", "French"},
    {"de", "German", "German"},
    {"el", "Greek", "Greek"},
    {"he", "Hebrew", "Hebrew"},
    {"iw", "Hebrew", "Hebrew"},
    {"hi", "Hindi", "Hindi"},
    {"hu", "Hungarian", "Hungarian"},
    {"is", "Icelandic", "Icelandic"},
    {"id", "Indonesian", "Indonesian"},
    {"in", "Indonesian", "Indonesian"},
    {"it", "Italian", "Italian"},
    {"ja", "Japanese", "Japanese"},
    {"ko", "Korean", "Korean"},
    {"lv", "Latvian", "Latvian"},
    {"lt", "Lithuanian", "Lithuanian"},
    {"ms", "Malay", "Unknown"},
    {"nb", "Norwegian Bokmål", "Norwegian"},
    {"nn", "Norwegian Nynorsk", "Norwegian"},
    {"no", "Norwegian", "Norwegian"},
    {"pl", "Polish", "Polish"},
    {"pt", "Portuguese", "Portuguese"},
    {"ro", "Romanian", "Romanian"},
    {"ru", "Russian", "Russian"},
    {"sr", "Serbian", "SerboCroatian"},
    {"hr", "Croatian", "SerboCroatian"},
    {"bs", "Bosnian", "SerboCroatian"},
    {"sh", "Serbo-Croatian", "SerboCroatian"},
    {"sk", "Slovak", "Slovak"},
    {"sl", "Slovenian", "Slovenian"},
    {"es", "Spanish", "Spanish"},
    {"sv", "Swedish", "Swedish"},
    {"th", "Thai", "Thai"},
    {"tr", "Turkish", "Turkish"},
    {"uk", "Ukrainian", "Ukrainian"},
    {"vi", "Vietnamese", "Vietnamese"},
};

struct Region {
    const char* code;  // ISO 3166 or UN M.49
    const char* name;
};

// Codes are upper case to match what Describe looks up. A region missing here still works: its
// code is shown instead of a name, except for Chinese, which leaves it out.
const Region kRegions[] = {
    {"AE", "United Arab Emirates"},
    {"AR", "Argentina"},
    {"AT", "Austria"},
    {"AU", "Australia"},
    {"BE", "Belgium"},
    {"BG", "Bulgaria"},
    {"BR", "Brazil"},
    {"BY", "Belarus"},
    {"CA", "Canada"},
    {"CH", "Switzerland"},
    {"CL", "Chile"},
    {"CN", "China"},
    {"CO", "Colombia"},
    {"CZ", "Czechia"},
    {"DE", "Germany"},
    {"DK", "Denmark"},
    {"EG", "Egypt"},
    {"ES", "Spain"},
    {"FI", "Finland"},
    {"FR", "France"},
    {"GB", "United Kingdom"},
    {"GR", "Greece"},
    {"HK", "Hong Kong SAR"},
    {"HR", "Croatia"},
    {"HU", "Hungary"},
    {"ID", "Indonesia"},
    {"IE", "Ireland"},
    {"IL", "Israel"},
    {"IN", "India"},
    {"IT", "Italy"},
    {"JP", "Japan"},
    {"KR", "Korea"},
    {"KZ", "Kazakhstan"},
    {"MO", "Macao SAR"},
    {"MX", "Mexico"},
    {"MY", "Malaysia"},
    {"NL", "Netherlands"},
    {"NO", "Norway"},
    {"NZ", "New Zealand"},
    {"PE", "Peru"},
    {"PH", "Philippines"},
    {"PL", "Poland"},
    {"PT", "Portugal"},
    {"RO", "Romania"},
    {"RS", "Serbia"},
    {"RU", "Russia"},
    {"SA", "Saudi Arabia"},
    {"SE", "Sweden"},
    {"SG", "Singapore"},
    {"SK", "Slovakia"},
    {"TH", "Thailand"},
    {"TR", "Turkey"},
    {"TW", "Taiwan"},
    {"UA", "Ukraine"},
    {"US", "United States"},
    {"VE", "Venezuela"},
    {"VN", "Vietnam"},
    {"ZA", "South Africa"},
    {"419", "Latin America"},
};

std::optional<std::string> g_override;

std::string Lower(std::string_view s) {
    std::string r(s);
    // The cast matters: tolower is undefined for negative values, which a plain char holds for
    // non-ASCII bytes.
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The result points into the static table, so it stays valid; null means the code is not listed.
const Language* FindLanguage(const std::string& code) {
    for (const Language& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

const char* FindRegion(const std::string& code) {
    for (const Region& r : kRegions)
        if (code == r.code) return r.name;
    return nullptr;
}

// Expects the script in lower case and the region in upper case. A script settles it before the
// region is considered: "zh-Hans-TW" is simplified, "zh-TW" traditional and a bare "zh"
// simplified.
bool IsTraditionalChinese(const std::string& script, const std::string& region) {
    if (!script.empty()) return script == "hant";
    return region == "TW" || region == "HK" || region == "MO";
}

// The first locale named by the environment, the way POSIX orders the variables.
std::string EnvironmentLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to nothing counts as unset, and the next one is tried.
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

}  // namespace

// Accepts both "-" and "_" as separators, in either case: "zh_hant_hk" gives "ChineseTraditional",
// "Chinese (Traditional, Hong Kong SAR)" and "HK".
LocaleInfo DeviceLocale::Describe(std::string_view tag) {
    // "pt_BR.UTF-8@euro" -> "pt_BR"
    if (auto cut = tag.find_first_of(".@"); cut != std::string_view::npos) tag = tag.substr(0, cut);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For "pt-BR" the pieces start at 0 and 3, and the next start, 6, is past the size of 5 and
    // ends the loop. An empty tag yields one empty piece, which matches no language.
    while (start <= tag.size()) {
        std::size_t end = tag.find_first_of("-_", start);
        if (end == std::string_view::npos) end = tag.size();
        parts.emplace_back(tag.substr(start, end - start));
        start = end + 1;
    }
    std::string language = parts.empty() ? std::string() : Lower(parts[0]);
    std::string script, region;
    // Pieces are told apart by length: four characters before any region are the script, the first
    // of two or three is the region, as in "es-419". Others are ignored, such as the variant in
    // "ca-ES-valencia".
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.size() == 4 && script.empty() && region.empty())
            script = Lower(p);
        else if ((p.size() == 2 || p.size() == 3) && region.empty())
            region = Upper(p);
    }

    const Language* lang = FindLanguage(language);
    // A language outside the table ends here, before its region is used.
    if (!lang) return {"Unknown", ""};
    LocaleInfo info;
    info.systemLanguage = lang->systemName;
    std::string display = lang->displayName;
    // The table's single entry cannot tell the two scripts apart, so its system name is replaced
    // here.
    if (language == "zh") {
        bool traditional = IsTraditionalChinese(script, region);
        info.systemLanguage = traditional ? "ChineseTraditional" : "ChineseSimplified";
        display += traditional ? " (Traditional" : " (Simplified";
        if (const char* r = region.empty() ? nullptr : FindRegion(region))
            display += std::string(", ") + r;
        display += ")";
    } else if (!region.empty()) {
        // "pt-BR" becomes "Portuguese (Brazil)"; an unlisted region as in "en-XX" becomes "English
        // (XX)".
        const char* r = FindRegion(region);
        display += " (" + (r ? std::string(r) : region) + ")";
    }
    info.cultureDisplayName = display;
    info.countryCode = region;
    return info;
}

LocaleInfo DeviceLocale::Current() {
    // The override is returned as given, without passing through Describe or the tables.
    if (g_override) return {*g_override, *g_override};
    // SDL returns the list in order of preference as one allocation, so the tag is copied out
    // before the single free. The country may be null.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string tag;
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        if (!tag.empty()) return Describe(tag);
    }
    std::string env = EnvironmentLocale();
    // These names stand for no language. "C.UTF-8" gets past this test, but Describe cuts it to
    // "C" and finds no such language either.
    if (env.empty() || env == "C" || env == "POSIX") return {"Unknown", ""};
    return Describe(env);
}

// The name is not checked against the table; Current returns it until ClearOverride is called.
void DeviceLocale::SetOverride(std::string languageName) {
    g_override = std::move(languageName);
}

void DeviceLocale::ClearOverride() {
    g_override.reset();
}

}  // namespace engine
