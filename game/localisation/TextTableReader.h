#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/localisation/LocaleData.h"

namespace game {

// Reads a text table: a UTF-8 JSON array of {"id": key, "text": text} objects, in array
// order. A missing or null "text" reads as " "; a "text" of another type reads as its JSON
// text; an element without a usable "id" is skipped (logged). Duplicate keys are all
// returned, in order, so that the later one wins when they are stored.
// False, with an error naming fileName, when the document is not JSON or its root is not an
// array; out is then left empty.
bool ReadTextTable(std::string_view document, std::string_view fileName,
                   std::vector<LocaleData>& out);

enum class TextTableLoad { Loaded, Missing, Malformed };

// Where the text resources live: <root>/<resource>.json, so "Localization/text_EN" is
// <root>/Localization/text_EN.json. The root starts as the game's content directory.
namespace TextResources {
void SetContentRoot(std::string directory);
const std::string& ContentRoot();
std::string FilePath(std::string_view resource);

// Reads the resource's table. Missing: no such file (not logged; the caller decides what
// that means). Malformed: unreadable, too large or not a text table (logged with the path).
TextTableLoad Load(std::string_view resource, std::vector<LocaleData>& out);
}  // namespace TextResources

}  // namespace game
