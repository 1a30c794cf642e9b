#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/save/SaveRecord.h"

namespace game {

// The non-template half of the savers.
namespace SaveFiles {
// The record in the file when it holds one of class `className`. False when the file is
// missing (silently) or unreadable: then it is moved aside to `<path>.bad`, replacing an older
// one, with one log line, so that the fresh record saved next does not destroy it. Floats
// that are not finite fall back to their defaults, and integers outside their field's range
// are held to it, each with a log line.
bool Load(const std::string& path, std::string_view className, SaveRecord& record);
// Writes atomically; a failure is logged and leaves the previous file as it was. R: SaveRecord
// or one of its records.
template <class R>
bool Save(const std::string& path, const R& record);
bool Exists(const std::string& path);
void Delete(const std::string& path);
}  // namespace SaveFiles

// The saver of one record type. It holds no state but the data directory and the last path it
// built from it and a file name (which begins with a slash), so saving again to the same file
// builds no string.
template <class T>
class SaveControllerAbstract {
public:
    explicit SaveControllerAbstract(std::string directory) : _directory(std::move(directory)) {}

    const std::string& PathOf(std::string_view fileName) const {
        if (_path.size() != _directory.size() + fileName.size() ||
            std::string_view(_path).substr(_directory.size()) != fileName) {
            _path.assign(_directory);
            _path.append(fileName);
        }
        return _path;
    }

    // The record in the file; a new T when the file is missing, unreadable or holds another
    // record (an unreadable file is moved aside first, see SaveFiles::Load). Never fails.
    T Load(std::string_view fileName) const {
        SaveRecord record;
        if (SaveFiles::Load(PathOf(fileName), SaveRecordClassName<T>(), record)) {
            return std::move(std::get<T>(record));
        }
        return T{};
    }
    // False, with the failure logged and the previous file intact, when it cannot be written.
    bool Save(const T& record, std::string_view fileName) const {
        return SaveFiles::Save(PathOf(fileName), record);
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
    mutable std::string _path;  // main thread only, as all saving is
};

}  // namespace game
