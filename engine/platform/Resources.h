#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The game's authored data, read by paths relative to the content directory
// ("Localization/text_EN", "levels.json"). Paths that would leave the directory are refused.
namespace Resources {
// The content directory, decided once for every reader: SetContentDir's (--content-dir), else
// $TWOFOLD_CONTENT_DIR, else a "content" folder beside the program (or its ../share/twofold),
// else the source tree's.
void SetContentDir(std::string directory);
const std::string& ContentDir();

// The file a relative path names, if it exists inside the content directory. A name without
// an extension also finds the file with ".json", ".txt", ".wav" or ".png" after it.
// Empty when the directory holds the game's content; otherwise why not, naming the directory.
std::string CheckContentDir();

bool Resolve(std::string_view relativePath, std::string& outPath);
bool Exists(std::string_view relativePath);
// The whole file, of at most maxBytes; false (logged) when it is missing, refused, too large
// or unreadable.
bool Read(std::string_view relativePath, std::string& out, std::size_t maxBytes);
}  // namespace Resources

}  // namespace engine
