#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's authored data, read by paths relative to the content directory
// ("Localization/text_EN", "levels.json"). Paths that would leave the directory are refused.
namespace Resources {
// The content directory: SetContentDir's, else $TWOFOLD_CONTENT_DIR, else the source tree's.
void SetContentDir(std::string directory);
const std::string& ContentDir();

// The file a relative path names, if it exists inside the content directory. A name without
// an extension also finds the file with ".json", ".txt", ".wav" or ".png" after it.
bool Resolve(std::string_view relativePath, std::string& outPath);
bool Exists(std::string_view relativePath);
// The whole file; false (logged) when it is missing, refused or unreadable.
bool Read(std::string_view relativePath, std::string& out);
}  // namespace Resources

}  // namespace engine
