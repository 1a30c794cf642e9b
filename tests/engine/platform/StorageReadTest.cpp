#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A directory of this test alone, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "twofold-read-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

TEST(StorageRead, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    Write(dir.path / "gameData.dat", std::string("one\0two", 7));
    Write(dir.path / "empty.json", "");
    fs::create_directory(dir.path / "levels.json");
    // Nothing ever writes to this FIFO: a blocking open would wait for a writer forever.
    ASSERT_EQ(::mkfifo((dir.path / "levelData.dat").c_str(), 0600), 0);
    fs::create_symlink(dir.path / "levelData.dat", dir.path / "analytics.dat");
    fs::create_symlink(dir.path / "gameData.dat", dir.path / "shop.dat");

    const std::string saved("one\0two", 7);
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
        const std::string path = c.path.front() == '/' ? c.path : (dir.path / c.path).string();
        SCOPED_TRACE(path);
        std::string text = "stale";
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        const bool read = Storage::ReadFile(path, text, c.limit, error);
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
