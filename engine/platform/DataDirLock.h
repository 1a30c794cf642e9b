#pragma once

#include <string>

namespace engine {

// One running game per data directory: an advisory lock on <dir>/twofold.lock, held while the
// object lives. The kernel drops it when the process dies, however it dies, so a crash never
// leaves a stale lock behind.
class DataDirLock {
public:
    enum class State {
        Held,    // this process holds the lock
        Busy,    // another process holds it
        NoLock,  // the lock file could not be made (a read-only directory): run unlocked
    };
    static constexpr const char* kFileName = "twofold.lock";

    explicit DataDirLock(const std::string& directory);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return _state; }
    // Why the lock is not held, for Busy and NoLock.
    const std::string& reason() const { return _reason; }

private:
    int _fd = -1;
    State _state = State::NoLock;
    std::string _reason;
};

}  // namespace engine
