#pragma once

#include <string>

namespace app {

// Whether the game can keep its files in `directory`: it is a directory (made if missing) in
// which a file can be created and written. False with the reason otherwise, so that the game
// refuses to start rather than play on and lose every save.
bool WritableDataDir(const std::string& directory, std::string& reason);

}  // namespace app
