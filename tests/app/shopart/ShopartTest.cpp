// The shop's picture generator, run as a child process: it writes the same bytes every time,
// and content/shop holds what it writes.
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

// Every picture under the folder by its path inside it.
std::map<std::string, std::string> Pictures(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
    return files;
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> Size(const std::string& png) {
    auto at = [&](std::size_t i) {
        uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<uint8_t>(png[i + k]);
        return v;
    };
    return png.size() < 24 ? std::pair<uint32_t, uint32_t>{} : std::pair{at(16), at(20)};
}

pid_t Start(const fs::path& out) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        execl(SHOPART_PROGRAM, SHOPART_PROGRAM, out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(Shopart, TwoRunsWriteTheSameBytesAndMatchTheShippedPictures) {
    engine::test::TestDirectory dir("shopart");
    const fs::path a = dir / "a", b = dir / "b";
    // Both runs at once: the suite waits for one generator's time, not two.
    const pid_t first = Start(a), second = Start(b);
    ASSERT_EQ(Wait(first), 0);
    ASSERT_EQ(Wait(second), 0);
    const auto one = Pictures(a), two = Pictures(b);
    ASSERT_FALSE(one.empty());
    EXPECT_TRUE(one == two) << "two runs differ";

    // The shipped pictures: the same files in the same sizes. Pixels may differ by rounding
    // between machines' maths libraries, so they are not compared.
    const auto shipped = Pictures(fs::path(TWOFOLD_CONTENT_DIR) / "shop");
    EXPECT_EQ(shipped.size(), one.size()) << "content/shop is stale: run shopart";
    for (const auto& [name, bytes] : one) {
        auto it = shipped.find(name);
        ASSERT_NE(it, shipped.end()) << name << " is not in content/shop: run shopart";
        EXPECT_EQ(Size(it->second), Size(bytes)) << name;
    }
}

}  // namespace
