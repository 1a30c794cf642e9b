/*
 * Runs the save tool's commands inside the test process and compares exit codes, output and
 * written files with the golden files. RunTool collects what a command prints; commands that write
 * get a fresh TestDirectory, whose listing afterwards shows whether anything extra was left there.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/progress/SaveTool.h"
#include "tests/game/progress/SaveTestDirectory.h"
#include "tests/game/progress/SaveTestFiles.h"

namespace game {
namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

// The tool writes to the streams it is given, so no child process is needed to catch its output.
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
    // The file's name says game data but its root is another record. That is an answer and not a
    // failure, so the exit code stays 0.
    ToolRun run = RunTool({"check", Golden("gamedata_wrong_root.dat")});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("reads as AnalyticsData"), std::string::npos) << run.out;
}

TEST(SaveToolTest, EncodeWritesTheGoldenBytes) {
    test::TestDirectory dir;
    ToolRun run =
        RunTool({"encode", "Shop.ShopData", Golden("shop_bought.json"), dir.File("shop.dat")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("shop.dat"), test::ReadGoldenBytes("shop_bought"));
    // Only the output itself may remain, no temporary file beside it.
    EXPECT_EQ(dir.List().size(), 1u);
}

// Files it cannot read end with exit code 1 and one line saying why; nothing is written.
TEST(SaveToolTest, FailuresGiveExitCodeOneAndOneLine) {
    test::TestDirectory dir;
    dir.Write("bad.dat", {0, 1, 0, 0, 0});
    dir.Write("bad.json", {'{', '"'});
    // The inputs are a stream cut off inside its header, a missing file, a directory, broken JSON,
    // an unknown class and a target in a folder that does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"dump", dir.File("bad.dat")},
        {"check", dir.File("missing.dat")},
        {"check", dir.path()},
        {"encode", "GameData", dir.File("bad.json"), dir.File("out.dat")},
        {"encode", "Player", Golden("gamedata_new.json"), dir.File("out.dat")},
        {"encode", "GameData", Golden("gamedata_new.json"), dir.File("no/such/dir.dat")},
    };
    for (const auto& args : cases) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.code, 1) << args[0] << " " << args[1];
        // rfind with position 0 matches only at the start of the text.
        EXPECT_EQ(run.err.rfind("twofold-save: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Just the two inputs are there, so no failed encode left an out.dat.
    EXPECT_EQ(dir.List().size(), 2u);
    // A command without its file argument is wrong usage, which has its own code.
    EXPECT_EQ(RunTool({"dump"}).code, 2);
}

}  // namespace
}  // namespace game
