/*
 * File operations beneath the typed savers: failed writes and deletions are logged, while a failed
 * load just returns false.
 */
#include "game/progress/SaveControllerAbstract.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Core.h"
#include "game/progress/SaveFile.h"

namespace game::SaveFiles {

bool Load(const std::string& path, SaveRecord& record) {
    if (!Exists(path)) return false;
    std::string error;
    return ReadSaveFile(path, record, error);
}

bool Save(const std::string& path, const SaveRecord& record) {
    std::string error;
    if (WriteSaveFile(path, record, error)) return true;
    engine::Log::Error("[SAVE] -> " + error);
    return false;
}

// A path that stat cannot examine counts as missing; a directory counts as existing.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void Delete(const std::string& path) {
    // ENOENT means the file is already gone, which is what the caller wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        engine::Log::Error("[SAVE] -> cannot delete " + path + ": " + std::strerror(errno));
    }
}

}  // namespace game::SaveFiles
