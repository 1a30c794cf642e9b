/*
 * Checks that compiled shader programs are kept on disk between starts, and that a stale, damaged
 * or suspect entry leads to a fresh compile instead of a broken program. The fixture opens an
 * offscreen GL context over a temporary directory, and its build helper makes a new cache object
 * per call, so two calls in a row act like two starts of the game that share only the files. Tests
 * change those files or the driver string between calls, then check whether the program was
 * compiled or loaded and what was logged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/detail/ProgramCache.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestDirectory.h"

namespace {

using namespace engine;
using detail::ProgramCache;
using detail::ShaderKind;
using Source = ProgramCache::Source;

// A hidden offscreen context whose driver hands out program binaries. Mesa offers them only
// with its own shader cache on, so that is switched on here, inside the test's directory.
struct ProgramCacheTest : ::testing::Test {
    test::TestDirectory dir{"programs"};
    std::unique_ptr<Window> window;

    void SetUp() override {
        // Both variables have to be set before the window opens, because Mesa reads them while it
        // sets up the context.
        setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
        setenv("MESA_SHADER_CACHE_DIR", dir.File("mesa").c_str(), 1);
        window = engine::test::OpenOffscreenWindow(16, 16);
        if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
        if (!ProgramCache::Supported()) GTEST_SKIP() << "the driver offers no program binaries";
    }
    // Runs after a skipped SetUp too, where the window may be null and the reset does nothing.
    void TearDown() override { window.reset(); }

    std::string CacheDir() const { return dir.File("cache"); }
    // A usable program: linked, with the lit shader's uniforms where they belong.
    static bool Usable(GLuint p) {
        // Stays 0 for program 0, so a failed build counts as unusable without a GL call on it.
        GLint ok = 0;
        if (p) glGetProgramiv(p, GL_LINK_STATUS, &ok);
        // Location 0 is valid; GL returns -1 for a uniform the program lacks.
        return ok && glGetUniformLocation(p, "uViewProj") >= 0;
    }
    Source BuildLit(const std::string& driver, GLuint* out = nullptr) {
        // Starts from the directory alone, so a Cached result comes from what an earlier call
        // wrote there.
        ProgramCache cache(CacheDir(), driver);
        Source source = Source::Failed;
        const GLuint p =
            cache.Build(ShaderKind::Lit, window->profile() == GlProfile::Es30, &source);
        EXPECT_TRUE(Usable(p));
        if (out)
            *out = p;
        else if (p)
            glDeleteProgram(p);
        return source;
    }
    std::string LitPath() const {
        return ProgramCache(CacheDir(), "driver")
            .EntryPath(ShaderKind::Lit, window->profile() == GlProfile::Es30);
    }
    // The entry's path relative to the test directory, as dir.Read and dir.Write take it; the
    // prefix has to match CacheDir().
    std::string LitName() const {
        return "cache/" + std::filesystem::path(LitPath()).filename().string();
    }
};

TEST_F(ProgramCacheTest, SecondBuildComesFromTheCacheAndAnotherDriverRebuilds) {
    EXPECT_EQ(BuildLit("driver A"), Source::Compiled);
    EXPECT_TRUE(std::filesystem::exists(LitPath()));
    EXPECT_EQ(BuildLit("driver A"), Source::Cached);
    {
        // A driver update (or other sources: they share the key) compiles and rewrites.
        LogCapture log;
        EXPECT_EQ(BuildLit("driver B"), Source::Compiled);
        EXPECT_TRUE(log.Contains("another driver or from other sources"));
    }
    EXPECT_EQ(BuildLit("driver B"), Source::Cached);
    // Both drivers share one entry file, so B's build replaced A's and going back to A compiles
    // once more.
    EXPECT_EQ(BuildLit("driver A"), Source::Compiled);
}

TEST_F(ProgramCacheTest, SpoiltEntriesFallBackToCompilingAndAreWrittenAgain) {
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "is corrupt"},
        {"torn", [](Bytes& b) { b.resize(b.size() / 2); }, "is corrupt"},
        {"flipped byte in the binary", [](Bytes& b) { b[b.size() - 7] ^= 0x5a; }, "is corrupt"},
        {"other magic", [](Bytes& b) { b[0] = 'X'; }, "is corrupt"},
        // Whole by its checksum, but not a binary the driver takes.
        {"refused",
         [](Bytes& b) {
             // Overwrites all that follows the first 32 bytes but keeps the length; byte 32
             // becomes 32 * 37 = 1184, cut to 160.
             for (std::size_t i = 32; i < b.size(); ++i)
                 b[i] = static_cast<uint8_t>(i * 37);
             uint64_t h = 0xcbf29ce484222325ull;
             for (std::size_t i = 32; i < b.size(); ++i) {
                 h ^= b[i];
                 h *= 0x100000001b3ull;
             }
             // Stores the new checksum in bytes 24 to 31, lowest byte first, so the entry passes
             // the corruption check and gets as far as the driver.
             for (int i = 0; i < 8; ++i)
                 b[24 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(h >> (8 * i));
         },
         "the driver refused lit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(BuildLit("driver"),
                  std::filesystem::exists(LitPath()) ? Source::Cached : Source::Compiled);
        Bytes bytes = dir.Read(LitName());
        // The spoilers index up to byte 31 and back from the end, so a shorter entry would put
        // them out of range.
        ASSERT_GT(bytes.size(), 32u);
        c.spoil(bytes);
        dir.Write(LitName(), bytes);
        {
            LogCapture log;
            EXPECT_EQ(BuildLit("driver"), Source::Compiled);
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Proves the compile replaced the spoilt file, which also leaves a good entry for the next
        // case to spoil.
        EXPECT_EQ(BuildLit("driver"), Source::Cached);
    }
}

// A driver that crashed on a cached binary leaves the in-use mark behind: the next start
// drops every entry and compiles, instead of crashing again.
TEST_F(ProgramCacheTest, AMarkLeftByACrashedStartDropsTheWholeCache) {
    ASSERT_EQ(BuildLit("driver"), Source::Compiled);
    ASSERT_EQ(BuildLit("driver"), Source::Cached);
    const std::string marker = ProgramCache(CacheDir(), "driver").MarkerPath();
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a binary that linked leaves no mark";
    dir.WriteText("cache/in-use", "");
    // Not an entry this test built, so its removal shows that the whole directory is cleared and
    // not just the lit program.
    dir.WriteText("cache/stray.bin", "left by an older build");
    {
        LogCapture log;
        EXPECT_EQ(BuildLit("driver"), Source::Compiled);
        EXPECT_EQ(log.Count("dropping the cache"), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(dir.File("cache/stray.bin")));
    EXPECT_EQ(BuildLit("driver"), Source::Cached);
}

// Builds its cache by hand because BuildLit passes CacheDir(), and so has to delete the program
// itself.
TEST_F(ProgramCacheTest, WithoutADirectoryEveryProgramIsCompiled) {
    ProgramCache cache("", "driver");
    Source source = Source::Failed;
    const GLuint p = cache.Build(ShaderKind::Lit, window->profile() == GlProfile::Es30, &source);
    EXPECT_TRUE(Usable(p));
    EXPECT_EQ(source, Source::Compiled);
    glDeleteProgram(p);
    EXPECT_FALSE(std::filesystem::exists(CacheDir()));
}

}  // namespace
