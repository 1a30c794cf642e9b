/*
 * Carries out the file work behind the savers: load, save, existence check and delete, all by full
 * path. A load passes through decoding, a class check and two repair steps. If decoding or the
 * class check fails, the file is renamed before false is returned, so a later save cannot
 * overwrite its bytes.
 */
#include "game/save/SaveControllerAbstract.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Core.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"

namespace game::SaveFiles {

namespace {

// Keeps the bytes of a file the game cannot read, for whoever looks into it later.
void MoveAside(const std::string& path, const std::string& reason) {
    std::string bad = path + ".bad";
    std::string line = "[SAVE] -> " + path + " cannot be read (" + reason + ")";
    if (::rename(path.c_str(), bad.c_str()) == 0) {
        engine::Log::Warning(line + "; moved it to " + bad + " and starting afresh");
    } else {
        engine::Log::Error(line + "; cannot move it to " + bad + ": " + std::strerror(errno));
    }
}

}  // namespace

bool Load(const std::string& path, std::string_view className, SaveRecord& record) {
    if (!Exists(path)) return false;
    std::string error;
    if (!ReadSaveFile(path, record, error)) {
        MoveAside(path, error);
        return false;
    }
    // A readable file may still hold another kind of record. The variant then keeps that other
    // class, so a caller must not take its own type out after false.
    if (SaveRecordClassName(record) != className) {
        MoveAside(path, "it holds " + std::string(SaveRecordClassName(record)) + ", not " +
                            std::string(className));
        return false;
    }
    // Both repairs change the record in memory; nothing is written back here, so the same warnings
    // return on each load until the file is saved again.
    ResetNonFiniteFloats(record, [&](std::string_view field, float found, float fallback) {
        engine::Log::Warning("[SAVE] -> " + path + ": " + std::string(field) + " is " +
                             FormatSaveFloat(found) + ", using " + FormatSaveFloat(fallback));
    });
    ClampIntegers(record, [&](std::string_view field, int32_t found, int32_t kept) {
        engine::Log::Warning("[SAVE] -> " + path + ": " + std::string(field) + " is " +
                             std::to_string(found) + ", out of range; using " +
                             std::to_string(kept));
    });
    return true;
}

template <class R>
bool Save(const std::string& path, const R& record) {
    std::string error;
    if (WriteSaveFile(path, record, error)) return true;
    engine::Log::Error("[SAVE] -> " + error);
    return false;
}

// The template body is visible only in this source file, so a record type without a line here
// fails to link.
template bool Save(const std::string&, const SaveRecord&);
template bool Save(const std::string&, const GameData&);
template bool Save(const std::string&, const LevelData&);
template bool Save(const std::string&, const AnalyticsData&);
template bool Save(const std::string&, const ShopData&);

bool Exists(const std::string& path) {
    struct stat info {};
    // Any stat failure counts as a missing file.
    return ::stat(path.c_str(), &info) == 0;
}

void Delete(const std::string& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        engine::Log::Error("[SAVE] -> cannot delete " + path + ": " + std::strerror(errno));
    }
}

}  // namespace game::SaveFiles
