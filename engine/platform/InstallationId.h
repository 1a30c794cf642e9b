#pragma once

#include <string>
#include <string_view>

namespace engine {

// A random identifier of this installation, kept in the data directory and the same on every
// start. A missing, unreadable or malformed file gets a fresh one.
namespace InstallationId {
constexpr const char* kFileName = "installation_id";

// The identifier of the data directory (Storage::DataDir()), read once and then kept.
const std::string& Get();
// Reads the identifier kept in directory, or makes and stores a new one there.
std::string LoadOrCreate(const std::string& directory);
// A new random version-4 UUID, lower-case: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewUuid();
bool IsValid(std::string_view uuid);
}  // namespace InstallationId

}  // namespace engine
