#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/progress/SaveRecord.h"

namespace game {

// The non-template half of the savers.
namespace SaveFiles {
// The record in the file, or false (silently) when it is missing or unreadable.
bool Load(const std::string& path, SaveRecord& record);
// Writes atomically; a failure is logged and leaves the previous file as it was.
bool Save(const std::string& path, const SaveRecord& record);
bool Exists(const std::string& path);
void Delete(const std::string& path);
}  // namespace SaveFiles

// The saver of one record type. It holds no state but the data directory; every call builds
// the path anew from the directory and the file name (which begins with a slash).
template <class T>
class SaveControllerAbstract {
public:
    explicit SaveControllerAbstract(std::string directory) : _directory(std::move(directory)) {}

    std::string PathOf(std::string_view fileName) const {
        return _directory + std::string(fileName);
    }

    // The record in the file; a new T when the file is missing, unreadable or holds another
    // record. Never fails, logs nothing and leaves the file untouched.
    T Load(std::string_view fileName) const {
        SaveRecord record;
        if (SaveFiles::Load(PathOf(fileName), record)) {
            if (T* found = std::get_if<T>(&record)) return std::move(*found);
        }
        return T{};
    }
    // False, with the failure logged and the previous file intact, when it cannot be written.
    bool Save(const T& record, std::string_view fileName) const {
        return SaveFiles::Save(PathOf(fileName), SaveRecord(record));
    }
    // Writes a new record to the file at once and returns it.
    T DeleteProgress(std::string_view fileName) const {
        T record{};
        Save(record, fileName);
        return record;
    }
    bool HasSaveFile(std::string_view fileName) const {
        return SaveFiles::Exists(PathOf(fileName));
    }
    // Deleting a missing file is no error.
    void DeleteSaveFile(std::string_view fileName) const { SaveFiles::Delete(PathOf(fileName)); }

private:
    std::string _directory;
};

}  // namespace game
