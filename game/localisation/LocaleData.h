#pragma once

#include <string>
#include <utility>

namespace game {

// One entry of a text table: a key and its text in the table's language.
class LocaleData {
public:
    LocaleData(std::string localeId, std::string text)
        : _localeId(std::move(localeId)), _text(std::move(text)) {}

    const std::string& LocaleId() const { return _localeId; }
    const std::string& Text() const { return _text; }
    std::string ToString() const { return "[id=" + _localeId + ", Text=" + _text + "]"; }

private:
    std::string _localeId;
    std::string _text;
};

}  // namespace game
