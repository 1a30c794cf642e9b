#pragma once

#include <functional>
#include <string>

namespace game {

// What the device says about its language, as the locale service needs it.
struct DeviceLanguage {
    // The English display name of the user-interface culture: "Spanish (Spain)", "German".
    // Empty when unknown.
    std::string uiCultureDisplayName;
    // The engine's name of the system language: "Spanish", "ChineseSimplified"; "Unknown"
    // when it has none.
    std::string systemLanguage = "Unknown";
};

// The platform layer feeds the device's language through a provider; the app's --lang option
// overrides it. Without either the device reads as unknown, which selects English.
namespace DeviceLanguageSource {
using Provider = std::function<DeviceLanguage()>;
void SetProvider(Provider provider);

// Pretends the device is set to this language. A language name ("German", "Spanish (Spain)")
// or a table code ("DE", "ES-EU") both work; an empty text clears the override.
void SetOverride(std::string language);
void ClearOverride();

DeviceLanguage Current();
}  // namespace DeviceLanguageSource

}  // namespace game
