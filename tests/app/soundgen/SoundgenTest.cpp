// The sound-set generator, run as a child process: it writes the same bytes every time, and
// the set in content/audio is what it writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::test::ReadAll;
using engine::test::Wait;

std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

pid_t Start(const fs::path& out) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string log = (out.parent_path() / (out.filename().string() + ".log")).string();
        if (freopen(log.c_str(), "w", stdout) == nullptr) _exit(126);
        execl(SOUNDGEN_PROGRAM, SOUNDGEN_PROGRAM, out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(Soundgen, TwoRunsWriteTheSameBytesAndMatchTheShippedSet) {
    const engine::test::TestDirectory temp("soundgen");
    const fs::path dir = temp.path();
    // Both runs at once: the suite waits for one generator's time, not two.
    const pid_t a = Start(dir / "a"), b = Start(dir / "b");
    ASSERT_EQ(Wait(a), 0);
    ASSERT_EQ(Wait(b), 0);
    const auto first = Files(dir / "a"), second = Files(dir / "b");
    const std::string report = ReadAll(dir / "a.log");

    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }
    EXPECT_NE(report.find("total"), std::string::npos) << "the run prints its measures";

    // The shipped set: the same files and table. Sample values may differ by rounding between
    // machines' maths libraries, so the clips are compared by size.
    const auto shipped = Files(fs::path(TWOFOLD_CONTENT_DIR) / "audio");
    EXPECT_EQ(shipped.size(), first.size());
    for (const auto& [name, bytes] : first) {
        auto it = shipped.find(name);
        ASSERT_NE(it, shipped.end()) << name << " is not in content/audio: run soundgen";
        if (name == "sounds.json") {
            EXPECT_EQ(it->second, bytes) << "content/audio/sounds.json is stale: run soundgen";
        } else if (name.ends_with(".wav")) {
            EXPECT_EQ(it->second.size(), bytes.size()) << name << " is stale: run soundgen";
        }
    }
}

}  // namespace
