/*
 * Drives the save tool by calling RunSaveTool with an argument list and string streams in place of
 * the console, then checks the exit code and both outputs. Golden files serve as inputs and as
 * expected results for dump, check and encode. Tests that write do so in a TestDirectory, whose
 * listing afterwards shows whether anything was left besides the expected files.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/save/SaveTool.h"
#include "tests/game/save/SaveTestFiles.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

// args starts with the command, without a program name before it.
ToolRun RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunSaveTool(args, out, err);
    return {code, out.str(), err.str()};
}

std::string Golden(const std::string& name) {
    return std::string(TWOFOLD_GOLDEN_DIR) + "/nrbf/" + name;
}

TEST(SaveToolTest, DumpPrintsEveryGoldensJson) {
    for (const char* name : test::GOLDEN_NAMES) {
        ToolRun run = RunTool({"dump", Golden(std::string(name) + ".dat")});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, test::ReadGoldenText(name));
    }
}

TEST(SaveToolTest, CheckSaysWhichClassAFileReadsAs) {
    // A class that does not fit the file's name is reported, not treated as a failure, hence exit
    // code 0.
    ToolRun run = RunTool({"check", Golden("gamedata_wrong_root.dat")});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("reads as AnalyticsData"), std::string::npos) << run.out;
}

TEST(SaveToolTest, EncodeWritesTheGoldenBytes) {
    engine::test::TestDirectory dir;
    ToolRun run =
        RunTool({"encode", "Shop.ShopData", Golden("shop_bought.json"), dir.File("shop.dat")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("shop.dat"), test::ReadGoldenBytes("shop_bought"));
    // The output must be the only file, so nothing temporary may stay beside it.
    EXPECT_EQ(dir.List().size(), 1u);
}

// Files it cannot read end with exit code 1 and one line saying why; nothing is written.
TEST(SaveToolTest, FailuresGiveExitCodeOneAndOneLine) {
    engine::test::TestDirectory dir;
    dir.Write("bad.dat", {0, 1, 0, 0, 0});
    dir.Write("bad.json", {'{', '"'});
    // Writes the text under the given name and returns the full path, ready to be used as an
    // argument.
    auto json = [&](const char* name, std::string_view text) {
        dir.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
        return dir.File(name);
    };
    // This capacity is refused while the JSON is parsed. The 100000 below gets past that step and
    // is refused because the encoded file would not read back.
    const std::string huge = json(
        "huge.json",
        R"({"fields": {"cubes": []}, "collections": {"cubes": {"capacity": 2147483647, "version": 0}}})");
    // A capacity a file can name but not carry: the reader takes no array longer than the
    // bytes left after it.
    const std::string unreadable = json(
        "unreadable.json",
        R"({"fields": {"cubes": [{}]}, "collections": {"cubes": {"capacity": 100000, "version": 1}}})");
    const std::string infinite = json("infinite.json", R"({"fields": {"timeOnLevel": 1e39}})");
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"dump", dir.File("bad.dat")}, "bad.dat: "},
        {{"check", dir.File("missing.dat")}, "No such file"},
        {{"check", dir.path()}, "not a regular file"},
        {{"encode", "GameData", dir.File("bad.json"), dir.File("out.dat")}, "unterminated"},
        {{"encode", "Player", Golden("gamedata_new.json"), dir.File("out.dat")},
         "another class than Player"},
        {{"encode", "GameData", Golden("gamedata_new.json"), dir.File("no/such/dir.dat")},
         "cannot create"},
        {{"encode", "LevelData", huge, dir.File("out.dat")}, "more than a save file can hold"},
        {{"encode", "LevelData", unreadable, dir.File("out.dat")}, "would not read back"},
        {{"encode", "GameData", infinite, dir.File("out.dat")}, "timeOnLevel: 1e39 is out of"},
    };
    for (const auto& c : cases) {
        ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.code, 1) << c.args[0] << " " << c.args[1];
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(run.err.rfind("twofold-save: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // The five are bad.dat, bad.json, huge.json, unreadable.json and infinite.json; an out.dat
    // from any failed encode would make six.
    EXPECT_EQ(dir.List().size(), 5u);  // the inputs only
    // A command without its file argument gives 2, apart from the 1 for files that fail.
    EXPECT_EQ(RunTool({"dump"}).code, 2);
}

}  // namespace
}  // namespace game
