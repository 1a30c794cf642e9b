#pragma once

#include <string>
#include <string_view>

#include "game/save/SaveRecord.h"

namespace game {

// The canonical JSON shape of a save record: "class", "fields" (every stored member in file
// order) and "collections" (the capacity and change counters stored beside each collection).
// Floats print as the shortest of 7 or 9 significant digits that reads back to the same
// float, "-0" for negative zero, and "NaN", "Infinity", "-Infinity" as strings.
std::string DumpSaveRecordJson(const SaveRecord& record);

// Builds a record of `className` from that shape. Fields left out keep the new record's
// values. A collection without an entry in "collections" is built by plain adds; one with an
// entry is rebuilt to carry exactly that state, or the call fails. False with a reason (and
// `record` left unspecified).
bool ParseSaveRecordJson(std::string_view className, std::string_view json, SaveRecord& record,
                         std::string& error);

// The float text used in dumps (without quotes for the non-finite names).
std::string FormatSaveFloat(float value);

}  // namespace game
