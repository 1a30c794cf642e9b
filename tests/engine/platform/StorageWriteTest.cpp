/*
 * Puts FIFOs, a folder and a dangling link where a save, an event log or a lock file belongs, and
 * checks that the storage code neither hangs on them nor writes through them. Calls that might
 * block run inside ReturnsWithoutWaitingOn and hand their results out through captured variables,
 * which are checked afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/support/Fifo.h"
#include "tests/support/TestDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const fs::path& p) {
    // symlink_status looks at the entry itself, so a link to a regular file does not pass. With ec
    // given, a failure reads as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

}  // namespace

// A FIFO left where a save's temporary goes would block a plain open for good; the
// temporary is made anew instead, and the save lands.
TEST(StorageWrite, AtomicWritesReplaceWhateverHoldsTheTemporaryName) {
    const test::TestDirectory temp("write");
    fs::create_directory(temp / "shop.dat.tmp");  // a folder cannot be replaced: refused
    ASSERT_TRUE(test::MakeFifo(temp.File("gameData.dat.tmp")));
    ASSERT_TRUE(test::MakeFifo(temp.File("levelData.dat.tmp")));
    // The target does not exist, so a write that followed the link would create it; the last check
    // of the test looks for that.
    fs::create_symlink(temp / "elsewhere", temp / "analytics.dat.tmp");
    const struct {
        const char* file;
        bool written;
    } cases[] = {
        {"gameData.dat", true},
        {"levelData.dat", true},
        {"analytics.dat", true},  // the link goes, nothing is written through it
        {"shop.dat", false},
    };
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = temp.File(c.file);
        bool written = false;
        std::string error;
        EXPECT_TRUE(test::ReturnsWithoutWaitingOn(
            path + ".tmp", [&] { written = Storage::WriteFileAtomically(path, bytes, error); }));
        EXPECT_EQ(written, c.written) << error;
        if (c.written) {
            EXPECT_EQ(temp.Read(c.file), bytes);
            // A plain exists would follow a dangling link and report nothing there, even with the
            // link still in place.
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
        } else {
            // A refused save leaves no file under the real name, and its error names the temporary
            // that stood in the way.
            EXPECT_FALSE(fs::exists(path));
            EXPECT_NE(error.find(path + ".tmp"), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(fs::exists(temp / "elsewhere"));
}

TEST(StorageWrite, AppendingRefusesAFifoAtOnceWithOrWithoutAReader) {
    const test::TestDirectory temp("append");
    const std::string fifo = temp.File("events.jsonl");
    ASSERT_TRUE(test::MakeFifo(fifo));
    // Without a reader, a non-blocking open for writing fails by itself; with one it succeeds. The
    // second round therefore needs the file's type to be checked.
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader holds it open" : "no reader");
        const int held = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Starts at a valid descriptor number, so -1 has to come from the call.
        int fd = 0;
        std::string error;
        EXPECT_TRUE(
            test::ReturnsWithoutWaitingOn(fifo, [&] { fd = Storage::OpenForAppend(fifo, error); }));
        EXPECT_EQ(fd, -1);
        EXPECT_FALSE(error.empty());
        if (fd >= 0) ::close(fd);
        if (held >= 0) ::close(held);
    }
    std::string error;
    const int fd = Storage::OpenForAppend(temp.File("new.log"), error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    EXPECT_TRUE(IsRegularFile(temp / "new.log"));
}

TEST(StorageWrite, ALockFileThatIsAFifoLeavesTheGameUnlocked) {
    const test::TestDirectory temp("lockfifo");
    const std::string fifo = temp.File(DataDirLock::kFileName);
    ASSERT_TRUE(test::MakeFifo(fifo));
    DataDirLock::State state = DataDirLock::State::Held;
    EXPECT_TRUE(
        test::ReturnsWithoutWaitingOn(fifo, [&] { state = DataDirLock(temp.path()).state(); }));
    EXPECT_EQ(state, DataDirLock::State::NoLock);
}
