#pragma once

#include <string_view>

namespace engine {

// Whether no array or object of a JSON text lies more than maxDepth levels deep (the root
// array or object is level 1; brackets inside strings do not count). It looks at the bytes
// only, without parsing, so that a document can be refused before any reader walks it
// recursively: a hostile file of a few hundred kilobytes nests deep enough to overflow the
// stack of such a walk. For any text a JSON parser accepts, this is that document's depth.
bool IsJsonNestingWithin(std::string_view text, int maxDepth);

}  // namespace engine
