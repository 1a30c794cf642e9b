#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/LocaleData.h"
#include "game/localisation/LocaleTable.h"

namespace engine {
class RichLabel;
}

namespace game {

// Turns text keys into the player's language. Made on first use (Instance); it then picks
// the device's language once, loads that language's table and the English table, and
// answers GetString for every text the game shows. Main thread only.
class LocaleService : public engine::Component {
public:
    static constexpr std::string_view DefaultLanguage = "English";

    // Gives a label its text. The label is a component of the user-interface toolkit; the
    // writer knows its type.
    using TextFunction = std::function<std::string()>;
    using LabelWriter = std::function<void(engine::Component& label, const std::string& text)>;
    struct FieldAction {
        engine::Handle<engine::Component> label;
        TextFunction text;
        LabelWriter write;
    };

    // The service; when there is none yet, makes an object "LocaleService" in the active
    // scene with the service on it, which sets itself up at once.
    static LocaleService& Instance();
    // The service if it exists, without making one (for listeners leaving during teardown).
    static LocaleService* Find();

    LocaleService();
    ~LocaleService() override;

    // Raised after a language's table was loaded.
    engine::Signal<> onLanguageChanged;

    // The text of a key: the current table's text; the English text when the current one is
    // blank; "[Error=" + key + "]" when the current table lacks the key.
    std::string GetString(std::string_view localeId) const;
    // The same text written into out, whose room is reused.
    void GetString(std::string_view localeId, std::string& out) const;
    // GetString split at every delimiter; empty parts are kept.
    std::vector<std::string> GetStringArray(std::string_view localeId, char delimiter) const;
    bool IsContainsLocale(std::string_view localeId) const;

    // Loads a language by name and returns the language actually set with its code: an
    // unknown name or a missing table gives English. Keys that the new table lacks keep the
    // texts they had.
    std::pair<std::string, std::string> SetLanguage(std::string_view lang,
                                                    const std::function<void()>& callback = {});
    static std::span<const Language> SupportedLanguages() { return game::SupportedLanguages(); }
    static std::optional<std::string_view> GetLanguageCode(std::string_view lang) {
        return FindLanguageCode(lang);
    }
    const std::string& CurrentLanguage() const { return _currentLanguage; }

    // Adds or replaces an entry of the current table (SetLocale) or of the English table.
    void SetLocale(const LocaleData& data);
    void SetDefaultLocale(const LocaleData& data);
    void SetString(std::string_view localeId, std::string_view value);

    // Keeps the label showing the function's text in the current language; writes it now.
    void AddLocalizedFieldAction(engine::Component& label, TextFunction text, LabelWriter write);
    void AddLocalizedFieldAction(engine::RichLabel& label, TextFunction text);
    const std::vector<FieldAction>& LocalizedFieldAction() const { return _fieldActions; }

    // Logs every distinct character of the current table's texts, in order of first
    // occurrence: the glyphs the fonts must hold.
    void PrintCharList() const;
    std::string CharList() const;

private:
    void SetUp();
    void SetDefaultLanguage();
    void RefreshFieldActions();

    static LocaleService* _instance;

    LocaleTable _locales;
    LocaleTable defaultLocales;
    std::vector<FieldAction> _fieldActions;
    std::string _currentLanguage;
};

}  // namespace game
