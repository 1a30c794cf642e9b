#pragma once

#include <string>
#include <string_view>

namespace engine {

struct LocaleInfo {
    // The device's system language by the engine's names: "English", "Spanish",
    // "ChineseSimplified", "ChineseTraditional", ... and "Unknown" for languages it has no
    // name for.
    std::string systemLanguage;
    // The English display name of the device's culture: "Spanish (Spain)", "Portuguese
    // (Brazil)", or the bare language ("German") when no region is known. Empty if unknown.
    std::string cultureDisplayName;
    // The region's two- or three-letter code in upper case ("ES", "BR"); empty if unknown.
    std::string countryCode;
};

namespace DeviceLocale {
// Describes a locale tag in BCP 47 or POSIX form: "es-ES", "pt_BR.UTF-8", "zh-Hant-TW".
LocaleInfo Describe(std::string_view tag);
// The device's locale: the override if one is set, else SDL's first preferred locale, else
// LC_ALL, LC_MESSAGES or LANG.
LocaleInfo Current();
// Pretends the device is set to this language (--lang NAME): both names become NAME, so a
// plain language ("German") and a culture ("Spanish (Spain)") both select themselves.
void SetOverride(std::string languageName);
void ClearOverride();
}  // namespace DeviceLocale

}  // namespace engine
