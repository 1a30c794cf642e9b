/*
 * Runs the save tool's three commands: dump prints a save file as JSON, check only names its
 * record class, and encode turns JSON into a save file. Each passes through a SaveRecord, so this
 * code needs no knowledge of fields or layout. The returned code is 0 for success, 1 for a failed
 * operation and 2 for wrong usage.
 */
#include "game/progress/SaveTool.h"

#include <iostream>
#include <iterator>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveJson.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: twofold-save dump FILE | encode CLASS JSON OUT | check FILE\n"
    "  CLASS is GameData, LevelData, AnalyticsData or Shop.ShopData; JSON may be - for stdin\n";

int Failure(std::ostream& err, const std::string& reason) {
    err << "twofold-save: " << reason << "\n";
    return 1;
}

// A path of "-" reads standard input to its end; a file is read as raw bytes with
// MAX_SAVE_FILE_BYTES as its limit.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!engine::Storage::ReadFile(path, bytes, MAX_SAVE_FILE_BYTES, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int RunSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    std::string error;
    // A known command with the wrong number of arguments matches neither branch and ends at the
    // usage text.
    if ((command == "dump" || command == "check") && args.size() == 2) {
        SaveRecord record;
        if (!ReadSaveFile(args[1], record, error)) {
            return Failure(err, args[1] + ": " + error);
        }
        if (command == "dump") {
            out << DumpSaveRecordJson(record);
        } else {
            out << args[1] << ": reads as " << SaveRecordClassName(record) << "\n";
        }
        return 0;
    }
    if (command == "encode" && args.size() == 4) {
        std::string json;
        if (!ReadText(args[2], json, error)) return Failure(err, args[2] + ": " + error);
        SaveRecord record;
        // Parsed in full before WriteSaveFile is called, so bad JSON leaves OUT as it was.
        if (!ParseSaveRecordJson(args[1], json, record, error)) {
            return Failure(err, args[2] + ": " + error);
        }
        if (!WriteSaveFile(args[3], record, error)) return Failure(err, error);
        return 0;
    }
    err << kUsage;
    return 2;
}

}  // namespace game
