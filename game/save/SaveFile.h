#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/save/SaveRecord.h"

namespace game {

// Save files are a few kilobytes; anything past this is not one of ours.
inline constexpr size_t MAX_SAVE_FILE_BYTES = 16u << 20;

// Reads the record a save file holds; false with a one-line reason when it holds none.
bool ReadSaveFile(const std::string& path, SaveRecord& record, std::string& error);
// Writes the record atomically (engine::Storage); false with a one-line reason on failure, the
// previous file untouched.
// R: SaveRecord or one of its records; the bytes go through one buffer kept between saves.
template <class R>
bool WriteSaveFile(const std::string& path, const R& record, std::string& error);

// Sets every float of the record that is not finite to its field's fallback, telling `report`
// the field ("timeOnLevel", "cubes[3].vx"), the value found and the fallback. Returns how many.
int ResetNonFiniteFloats(
    SaveRecord& record,
    const std::function<void(std::string_view field, float found, float fallback)>& report);

// Holds every Int32 of the record inside its field's range (SaveFieldTable.h), telling
// `report` the field, the value found and the one kept. Returns how many were held.
int ClampIntegers(
    SaveRecord& record,
    const std::function<void(std::string_view field, int32_t found, int32_t kept)>& report);

}  // namespace game
