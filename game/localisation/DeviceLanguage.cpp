#include "game/localisation/DeviceLanguage.h"

#include "game/localisation/LanguageTable.h"

namespace game {

namespace {

struct State {
    DeviceLanguageSource::Provider provider;
    std::string override;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void DeviceLanguageSource::SetProvider(Provider provider) {
    Get().provider = std::move(provider);
}

void DeviceLanguageSource::SetOverride(std::string language) {
    Get().override = std::move(language);
}

void DeviceLanguageSource::ClearOverride() {
    Get().override.clear();
}

DeviceLanguage DeviceLanguageSource::Current() {
    const State& s = Get();
    if (!s.override.empty()) {
        // Both names become the asked one, so a plain language and a regional culture each
        // select themselves.
        std::string name = s.override;
        if (auto fromCode = FindLanguageName(name)) name = std::string(*fromCode);
        return {name, name};
    }
    if (s.provider) return s.provider();
    return {};
}

}  // namespace game
