/*
 * Answers text look-ups from two tables: _locales for the current language and defaultLocales for
 * English. The constructor registers the instance and runs SetUp, which loads the English table
 * first and then the device's language through SetLanguage. SetLanguage fills _locales, raises
 * onLanguageChanged, rewrites the labels registered as field actions and runs the caller's
 * callback, in that order. GetString reads _locales and turns to defaultLocales only for a blank
 * text.
 */
#include "game/localisation/LocaleService.h"

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/InvariantCulture.h"
#include "game/localisation/TextTableReader.h"

namespace game {

namespace {

constexpr std::string_view kResourcePrefix = "Localization/text_";

// Unicode white space, so a table text of ideographic or no-break spaces counts as blank too.
bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// An empty text counts as blank too, since the loop finds nothing to object to.
bool IsBlank(std::string_view s) {
    // Broken bytes read as U+FFFD, so an overlong "space" is not blank.
    std::size_t i = 0;
    while (i < s.size())
        if (!IsWhiteSpace(engine::Utf8::Next(s, i))) return false;
    return true;
}

// Joins the prefix and a table code: "ES-EU" gives "Localization/text_ES-EU".
std::string ResourceOf(std::string_view code) {
    return std::string(kResourcePrefix) + std::string(code);
}

}  // namespace

LocaleService* LocaleService::_instance = nullptr;

LocaleService& LocaleService::Instance() {
    if (_instance) return *_instance;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("LocaleService: asked for before any scene exists");
        // The function returns a reference, so it has no way to report that there is no service.
        std::abort();
    }
    return scene->CreateObject("LocaleService").AddComponent<LocaleService>();
}

LocaleService* LocaleService::Find() {
    return _instance;
}

LocaleService::LocaleService() {
    // Every label listens, and a window's labels start listening when it first opens in play.
    onLanguageChanged.Reserve(1024);
    // A second service still sets itself up with tables of its own, but Instance and Find keep
    // returning the first.
    if (!_instance)
        _instance = this;
    else
        engine::Log::Warning("LocaleService: a second service was made; Instance keeps the first");
    SetUp();
}

LocaleService::~LocaleService() {
    // Only the registered service clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (_instance == this) _instance = nullptr;
}

void LocaleService::SetUp() {
    UseInvariantCulture();
    SetDefaultLanguage();

    const DeviceLanguage device = DeviceLanguageSource::Current();
    engine::Log::Info("Localization: CultureInfo.CurrentUICulture.DisplayName = " +
                      device.uiCultureDisplayName);
    // The culture name is tried first because it can tell regional variants apart. "Spanish
    // (Spain)" is listed and selects ES-EU; "German (Austria)" is not, so the system language
    // "German" decides. If neither is listed, SetLanguage falls back to English.
    const std::string& name = FindLanguageCode(device.uiCultureDisplayName)
                                  ? device.uiCultureDisplayName
                                  : device.systemLanguage;
    SetLanguage(name);
    engine::Log::Info("Localization: Set Language to \"" + name + "\"");
    engine::Log::Info("<color=yellow>LocaleService Run</color>");
}

// Fills the table that GetString uses for blank texts. A failed load is not fatal: defaultLocales
// gains no entries, and blank texts then stay blank.
void LocaleService::SetDefaultLanguage() {
    const std::string_view code = FindLanguageCode(DefaultLanguage).value_or("EN");
    const std::string resource = ResourceOf(code);
    std::vector<LocaleData> entries;
    switch (TextResources::Load(resource, entries)) {
        case TextTableLoad::Loaded:
            for (auto& e : entries)
                defaultLocales.Set(std::move(e));
            break;
        case TextTableLoad::Missing:
            engine::Log::Error("Localization: the English table " +
                               TextResources::FilePath(resource) +
                               " is missing; texts without a translation show as [Error=key]");
            break;
        case TextTableLoad::Malformed:
            break;  // logged by the reader
    }
    engine::Log::Info("Default Language changed: " + std::string(DefaultLanguage));
}

std::pair<std::string, std::string> LocaleService::SetLanguage(
    std::string_view langView, const std::function<void()>& callback) {
    const std::string lang(langView);  // may view _currentLanguage itself
    // Set to the requested name for now; the fallbacks below put English here, so the result names
    // the language really chosen.
    _currentLanguage = lang;
    std::string code;
    if (auto found = FindLanguageCode(lang)) {
        code = std::string(*found);
    } else {
        _currentLanguage = std::string(DefaultLanguage);
        code = "EN";
    }

    std::vector<LocaleData> entries;
    TextTableLoad load = TextResources::Load(ResourceOf(code), entries);
    // English itself is not retried, as there is nothing further to fall back to.
    if (load != TextTableLoad::Loaded && code != "EN") {
        if (load == TextTableLoad::Missing)
            engine::Log::Warning("Localization: no table for " + _currentLanguage + " at " +
                                 TextResources::FilePath(ResourceOf(code)) + "; using English");
        else
            engine::Log::Warning("Localization: using English in place of " + _currentLanguage);
        _currentLanguage = std::string(DefaultLanguage);
        code = "EN";
        load = TextResources::Load(ResourceOf(code), entries);
    }
    if (load == TextTableLoad::Missing)
        engine::Log::Error("Localization: the English table " +
                           TextResources::FilePath(ResourceOf(code)) + " is missing");
    for (auto& e : entries)
        _locales.Set(std::move(e));

    // Runs after the table and _currentLanguage are updated, so listeners can already fetch their
    // new texts with GetString. It is raised even if no table could be loaded.
    onLanguageChanged.Invoke();
    engine::Log::Info("Language changed: " + lang + ", result: " + _currentLanguage);
    RefreshFieldActions();
    if (callback) callback();
    return {_currentLanguage, code};
}

std::string LocaleService::GetString(std::string_view localeId) const {
    std::string result;
    GetString(localeId, result);
    return result;
}

void LocaleService::GetString(std::string_view localeId, std::string& out) const {
    const LocaleData* entry = _locales.Find(localeId);
    // A key absent from the current table gives the error text even when the English table has it;
    // English stands in only for an entry that exists but is blank.
    if (!entry) {
        out.assign("[Error=").append(localeId).append("]");
        return;
    }
    // When English lacks the key as well, the blank text itself is returned.
    const LocaleData* fallback = IsBlank(entry->Text()) ? defaultLocales.Find(localeId) : nullptr;
    out = (fallback ? fallback : entry)->Text();
}

// Splitting "a;;b" at ';' gives "a", "" and "b". There is always at least one part: an empty text
// gives one empty part, and a delimiter at the end adds an empty last one.
std::vector<std::string> LocaleService::GetStringArray(std::string_view localeId,
                                                       char delimiter) const {
    const std::string text = GetString(localeId);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool LocaleService::IsContainsLocale(std::string_view localeId) const {
    return _locales.Contains(localeId);
}

// Changes the table only. Labels already written keep their old text until they are next
// refreshed, because neither the signal nor the field actions run here.
void LocaleService::SetLocale(const LocaleData& data) {
    _locales.Set(data);
}

void LocaleService::SetDefaultLocale(const LocaleData& data) {
    defaultLocales.Set(data);
}

void LocaleService::SetString(std::string_view localeId, std::string_view value) {
    SetLocale(LocaleData(std::string(localeId), std::string(value)));
}

void LocaleService::AddLocalizedFieldAction(engine::Component& label, TextFunction text,
                                            LabelWriter write) {
    // Calling an empty std::function throws, so both are checked before the action is stored and
    // later refreshes can call them freely.
    if (!text || !write) {
        engine::Log::Error("LocaleService: a field action needs a text function and a writer");
        return;
    }
    // The label is kept as a handle, which lets RefreshFieldActions notice that it is gone and
    // drop the action.
    _fieldActions.push_back({&label, std::move(text), std::move(write)});
    const FieldAction& added = _fieldActions.back();
    added.write(label, added.text());
}

void LocaleService::AddLocalizedFieldAction(engine::RichLabel& label, TextFunction text) {
    AddLocalizedFieldAction(label, std::move(text), [](engine::Component& l, const std::string& t) {
        // The cast holds because the stored label is the RichLabel passed in here, and the writer
        // is called with that same label.
        static_cast<engine::RichLabel&>(l).text = t;
    });
}

void LocaleService::RefreshFieldActions() {
    // The size is read again on each pass, so actions added by a writer during the refresh are
    // visited too.
    for (std::size_t i = 0; i < _fieldActions.size();) {
        engine::Component* label = _fieldActions[i].label.Get();
        if (!label) {
            // The next action moves into slot i, so i is not advanced; advancing would skip it.
            _fieldActions.erase(_fieldActions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Copies: a writer may add field actions and move the list.
        const TextFunction text = _fieldActions[i].text;
        const LabelWriter write = _fieldActions[i].write;
        write(*label, text());
        ++i;
    }
}

// Compares whole code points rather than bytes, so a multi-byte character is kept intact and
// listed once; texts "abca" and "cd" give "abcd". After a language switch, texts kept from the
// earlier table are counted as well.
std::string LocaleService::CharList() const {
    std::u32string seen;
    std::string list;
    for (const LocaleData& e : _locales.Entries()) {
        const std::string& text = e.Text();
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t cp = engine::Utf8::Next(text, i);
            if (seen.find(cp) != std::u32string::npos) continue;
            seen.push_back(cp);
            engine::Utf8::Append(list, cp);
        }
    }
    return list;
}

void LocaleService::PrintCharList() const {
    engine::Log::Info(CharList());
}

}  // namespace game
