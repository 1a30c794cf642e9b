/*
 * Runs a table of paths and size limits through both overloads of the file read, one filling a
 * string and one filling bytes. The directory is first stocked with regular files, a folder, a
 * FIFO and links, so that what a path finally leads to decides the outcome, not its name. Both
 * overloads must agree on success, contents and cleared output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/support/TestDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

TEST(StorageRead, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
    const test::TestDirectory temp("read");
    const fs::path root = temp.path();
    Write(root / "gameData.dat", std::string("one\0two", 7));
    Write(root / "empty.json", "");
    fs::create_directory(root / "levels.json");
    // Nothing ever writes to this FIFO: a blocking open would wait for a writer forever.
    ASSERT_EQ(::mkfifo((root / "levelData.dat").c_str(), 0600), 0);
    fs::create_symlink(root / "levelData.dat", root / "analytics.dat");
    fs::create_symlink(root / "gameData.dat", root / "shop.dat");

    const std::string saved("one\0two", 7);
    // The limit is inclusive: 7 bytes pass with limit 7 and fail with 6, and an empty file passes
    // with limit 0.
    const struct {
        std::string path;
        std::size_t limit;
        const char* because;  // part of the error; null when the file is read
        std::string read;
    } cases[] = {
        {"gameData.dat", 7, nullptr, saved},  // exactly at the limit
        {"gameData.dat", 6, "larger than the 6 bytes allowed", ""},
        {"shop.dat", 7, nullptr, saved},  // a link to a regular file is read
        {"empty.json", 0, nullptr, ""},
        {"levelData.dat", 1024, "not a regular file", ""},
        {"analytics.dat", 1024, "not a regular file", ""},  // a link to the FIFO
        {"levels.json", 1024, "not a regular file", ""},
        {"/dev/zero", 1024, "not a regular file", ""},  // a device that never ends
        {"missing.dat", 1024, "No such file", ""},
    };
    for (const auto& c : cases) {
        const std::string path = c.path.front() == '/' ? c.path : (root / c.path).string();
        SCOPED_TRACE(path);
        // Both outputs start with leftover data, so a refused read that did not clear them would
        // show.
        std::string text = "stale";
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        const bool read = Storage::ReadFile(path, text, c.limit, error);
        // The error string is shared, so the message checked below is the one left after this
        // second call.
        EXPECT_EQ(read, Storage::ReadFile(path, bytes, c.limit, error));
        if (!c.because) {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(text, c.read);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.read);
        } else {
            EXPECT_FALSE(read);
            EXPECT_TRUE(text.empty());
            EXPECT_TRUE(bytes.empty());
            EXPECT_NE(error.find(c.because), std::string::npos) << error;
            EXPECT_NE(error.find(path), std::string::npos) << error;
        }
    }
}
