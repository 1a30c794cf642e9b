#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard while a window is open; without one (headless) a clipboard of the
// process, so copying never fails.
namespace Clipboard {
void SetText(std::string_view text);
std::string GetText();
}  // namespace Clipboard

}  // namespace engine
