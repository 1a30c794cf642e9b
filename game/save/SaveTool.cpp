/*
 * Runs one command of the save tool per call: the command word and the argument count together
 * choose the branch, and whatever matches none falls through to the usage text. Reading commands
 * load a file into a record and print from it. Encoding goes from JSON text to a record, to bytes,
 * back to a second record as a test, and only then to disk. Every failure passes through one
 * helper, so it has the same prefix and exit code.
 */
#include "game/save/SaveTool.h"

#include <iostream>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: twofold-save dump FILE | encode CLASS JSON OUT | check FILE\n"
    "  CLASS is GameData, LevelData, AnalyticsData or Shop.ShopData; JSON may be - for stdin\n";

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int Failure(std::ostream& err, const std::string& reason) {
    err << "twofold-save: " << reason << "\n";
    return 1;
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        // Held to the size of a save file, like a JSON file given by name.
        text.clear();
        char chunk[4096];
        // The last read usually comes up short and fails, yet still delivers bytes, so the count
        // is tested too. For 5000 bytes the rounds give 4096, then 904, then 0, which ends the
        // loop.
        while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
            text.append(chunk, static_cast<size_t>(std::cin.gcount()));
            // Checked after each chunk, so endless input is stopped at most one chunk past the
            // limit.
            if (text.size() > MAX_SAVE_FILE_BYTES) {
                error = "standard input is larger than a save file";
                return false;
            }
        }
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
        if (!ParseSaveRecordJson(args[1], json, record, error)) {
            return Failure(err, args[2] + ": " + error);
        }
        // A file the game could not read back would only be moved aside as unreadable.
        SaveCodec codec;
        std::vector<uint8_t> bytes;
        codec.Encode(record, bytes);
        // A fresh record, so nothing from the one just encoded can hide a field that fails to
        // decode.
        SaveRecord check;
        if (!codec.Decode(bytes, check, error)) {
            return Failure(err, args[2] + ": the record would not read back (" + error + ")");
        }
        // Reached only after the decode succeeded, so a rejected record leaves the output path
        // untouched.
        if (!engine::Storage::WriteFileAtomically(args[3], bytes, error))
            return Failure(err, error);
        return 0;
    }
    err << kUsage;
    return 2;
}

}  // namespace game
