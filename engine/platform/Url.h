#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opening web pages and the store's page in the system's handler.
namespace Url {
// http://, https:// and market:// links with something after the scheme and no spaces or
// control characters; anything else is refused.
bool IsAllowed(std::string_view url);
// Hands an allowed URL to the system (as one argument, never through a shell). False when
// refused, when there is no window (headless) or when the system could not open it.
bool Open(std::string_view url);

// Replaces what Open does with an allowed URL (tests and headless runs record instead of
// opening a browser). An empty function restores the system's handler.
using Opener = std::function<bool(const std::string&)>;
void SetOpener(Opener opener);
}  // namespace Url

}  // namespace engine
