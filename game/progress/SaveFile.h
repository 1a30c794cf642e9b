#pragma once

#include <string>

#include "game/progress/SaveRecord.h"

namespace game {

// Save files are a few kilobytes; anything past this is not one of ours.
inline constexpr size_t MAX_SAVE_FILE_BYTES = 16u << 20;

// Reads the record a save file holds; false with a one-line reason when it holds none.
bool ReadSaveFile(const std::string& path, SaveRecord& record, std::string& error);
// Writes the record atomically (engine::Storage); false with a one-line reason on failure, the
// previous file untouched.
bool WriteSaveFile(const std::string& path, const SaveRecord& record, std::string& error);

}  // namespace game
