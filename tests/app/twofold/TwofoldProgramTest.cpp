// The twofold program itself, run as a child process: its options, the --stats summary, runs
// that repeat for a seed, quitting (by frame limit or by signal) that keeps the level, a kill
// that loses at most the shot in flight, and one game per data directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/twofold/RunStats.h"
#include "engine/platform/Platform.h"
#include "game/save/AnalyticsData.h"
#include "game/save/GameData.h"
#include "game/save/LevelData.h"
#include "game/save/SaveController.h"
#include "game/save/SaveControllerAbstract.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/XServer.h"

// Last: its macros (None, Bool) would break the headers above.
#ifdef TWOFOLD_TEST_X11
#include <X11/Xlib.h>
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::test::ReadAll;
using engine::test::Wait;
using nlohmann::json;

struct Result {
    int exitCode = -1;
    std::string out, err;
};

using TempDir = engine::test::TestDirectory;

// `env`: NAME=value entries put before the inherited environment.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
            std::vector<std::string> env = {}, const std::string& program = TWOFOLD_PROGRAM) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::vector<char*> cenv;
    for (std::string& e : env)
        cenv.push_back(e.data());
    for (char** e = environ; *e; ++e)
        cenv.push_back(*e);
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, cargs[0], &files, nullptr, cargs.data(), cenv.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

Result RunProgram(const std::vector<std::string>& args,
                  const std::string& program = TWOFOLD_PROGRAM) {
    TempDir io;
    Result r;
    const pid_t pid = Spawn(args, io / "out", io / "err", {}, program);
    if (pid < 0) return r;
    r.exitCode = Wait(pid);
    r.out = ReadAll(io / "out");
    r.err = ReadAll(io / "err");
    return r;
}

// The summary is the last line of standard output.
json Stats(const Result& r) {
    std::string line, last;
    std::istringstream in(r.out);
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return json::parse(last, nullptr, false);
}

std::vector<std::string> Autoplay(const TempDir& data, int seed, int shots) {
    return {"--headless",          "--autoplay", "--seed",     std::to_string(seed), "--shots",
            std::to_string(shots), "--stats",    "--data-dir", data.path()};
}

game::LevelData Snapshot(const TempDir& data) {
    return game::SaveControllerAbstract<game::LevelData>(data.path())
        .Load(game::SaveController::LEVEL_SAVE_FILE);
}
game::GameData Record(const TempDir& data) {
    return game::SaveControllerAbstract<game::GameData>(data.path())
        .Load(game::SaveController::DATA_SAVE_FILE);
}

// `seconds`: how long the second run played on the restored board. A cube still sliding when
// the first run stopped slides on from where it was, at most as far as its speed carries it.
void ExpectSameBoard(const game::LevelData& a, const game::LevelData& b, float seconds) {
    EXPECT_EQ(a.levelScore, b.levelScore);
    // 0: saved between a shot and the next cube, so the next start draws a new one.
    if (a.savedCubeNumber != 0) {
        EXPECT_EQ(a.savedCubeNumber, b.savedCubeNumber);
    }
    ASSERT_EQ(a.cubes.Count(), b.cubes.Count());
    for (int32_t i = 0; i < a.cubes.Count(); ++i) {
        const game::CubeData& c = a.cubes[i];
        const float reach = 0.25f + std::hypot(c.vx, c.vz) * seconds;
        EXPECT_EQ(c.number, b.cubes[i].number) << "cube " << i;
        EXPECT_NEAR(c.x, b.cubes[i].x, reach) << "cube " << i;
        EXPECT_NEAR(c.z, b.cubes[i].z, reach) << "cube " << i;
    }
}

TEST(TwofoldProgram, StatsAreOneJsonObjectAndASeedRepeatsTheRun) {
    TempDir a, b;
    const Result first = RunProgram(Autoplay(a, 1, 40));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Standard output carries the summary alone; the log goes to stderr and the log file.
    const json s = json::parse(first.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << first.out;
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 1) << first.out;
    EXPECT_NE(first.err.find("Saving game"), std::string::npos);
    for (const char* key : {"frames", "shots", "merges", "score", "bestScore", "runsEnded",
                            "maxCube", "simSeconds", "wallSeconds", "allocsPerFrame", "peakRssMb"})
        EXPECT_TRUE(s.contains(key) && s[key].is_number()) << key;
    EXPECT_GT(s.value("peakRssMb", 0.0), 1.0);
    // A whole count beside the rate, which rounds a few allocations over a run to 0.
    ASSERT_TRUE(s.contains("allocsAfterWarmup") && s["allocsAfterWarmup"].is_number_integer())
        << first.out;
    const double rate = s.value("allocsPerFrame", -1.0);
    if (rate >= 0)
        EXPECT_NEAR(rate * (s.value("frames", 0) - app::RunStats::kSteadyFromFrame),
                    s.value("allocsAfterWarmup", 0), 0.001 * s.value("frames", 0) + 1);
    else
        EXPECT_EQ(s.value("allocsAfterWarmup", 0), -1);
    ASSERT_TRUE(s.contains("startupMs") && s["startupMs"].is_object()) << first.out;
    const json& startup = s["startupMs"];
    EXPECT_GT(startup.value("firstFrame", -1.0), 0.0);
    EXPECT_EQ(startup.value("firstPresented", 0.0), -1.0) << "no window, nothing presented";
    EXPECT_EQ(s.value("shots", 0), 40);
    EXPECT_GT(s.value("merges", 0), 0) << "the bot aims at equal cubes";
    EXPECT_GT(s.value("score", 0), 0);
    EXPECT_NEAR(s.value("simSeconds", 0.0), s.value("frames", 0) / 60.0, 0.05);
    EXPECT_TRUE(fs::is_regular_file(a / "twofold.log"));

    const Result second = RunProgram(Autoplay(b, 1, 40));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    json t = Stats(second);
    json s2 = s;
    // The whole count of allocations may differ by a few between runs of one seed; the rate
    // rounds that away.
    for (const char* varies : {"wallSeconds", "startupMs", "peakRssMb", "allocsAfterWarmup"}) {
        s2.erase(varies);
        t.erase(varies);
    }
    EXPECT_EQ(s2, t);
}

TEST(TwofoldProgram, TheBotAcceptsTheTermsAndAnswersTheRateUsPromptAndPlaysOn) {
    TempDir data;
    // A new player one level short of the prompt.
    game::GameData record;
    record.level = 19;
    ASSERT_TRUE(game::SaveControllerAbstract<game::GameData>(data.path())
                    .Save(record, game::SaveController::DATA_SAVE_FILE));
    const Result r = RunProgram(Autoplay(data, 5, 100));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json s = Stats(r);
    ASSERT_GE(s.value("runsEnded", 0), 1) << "this seed's bot loses a run";
    EXPECT_EQ(s.value("shots", 0), 100) << "no window held the bot up";
    EXPECT_TRUE(Record(data).tosAccepted);
    EXPECT_GE(Record(data).level, 20);
    const auto analytics = game::SaveControllerAbstract<game::AnalyticsData>(data.path())
                               .Load(game::SaveController::ANALYTICS_SAVE_FILE);
    EXPECT_EQ(analytics.rateUsLevel, 20) << "the prompt came after the 20th level";
    EXPECT_NE(ReadAll(data / "twofold.log").find("show_reason: after_level_20"), std::string::npos);
}

TEST(TwofoldProgram, AStoppedRunResumesItsLevelOnTheNextStart) {
    TempDir data;
    // Stopped after some shots, in the middle of a run, with the board at rest (with some
    // seeds a merged cube is still in the air when the bot stops, and lands elsewhere after).
    Result r = RunProgram(Autoplay(data, 8, 10));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const game::LevelData saved = Snapshot(data);
    const int level = Record(data).level;
    ASSERT_GT(saved.cubes.Count(), 0) << "quitting saved the level";
    ASSERT_GT(saved.levelScore, 0) << "a fresh level would not look the same";

    // A start without the bot picks the level up where it stood, and keeps it on quitting;
    // a fresh level would have dropped its own cubes by then and saved those.
    r = RunProgram({"--headless", "--frames", "150", "--data-dir", data.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectSameBoard(saved, Snapshot(data), 150 / 60.f);
    EXPECT_EQ(Record(data).level, level);
    EXPECT_EQ(Record(data).gameStarts, 2);
}

bool WaitFor(const std::function<bool()>& condition, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(TwofoldProgram, ATerminationSignalQuitsTheWayTheGameQuits) {
    TempDir data, io;
    const pid_t pid = Spawn({"--headless", "--autoplay", "--seed", "4", "--data-dir", data.path()},
                            io / "out", io / "err");
    ASSERT_GT(pid, 0);
    // Runs without a limit; once a shot has settled (the level is up and saved), ask it to
    // stop, however slowly the machine runs.
    ASSERT_TRUE(WaitFor([&] { return fs::is_regular_file(data / "levelData.dat"); }));
    kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid), 0) << ReadAll(io / "err");
    EXPECT_NE(ReadAll(data / "twofold.log").find("Saving game"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(data / "levelData.dat"));
}

TEST(TwofoldProgram, AKilledGameResumesTheBoardOfItsLastSettledShot) {
    TempDir io;
    // The kill may land just as a run ends and its snapshot goes; then try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        TempDir data;
        const pid_t pid = Spawn({"--headless", "--autoplay", "--seed", std::to_string(5 + attempt),
                                 "--data-dir", data.path()},
                                io / "out", io / "err");
        ASSERT_GT(pid, 0);
        // Some shots settle; the game never quits by itself.
        const bool played =
            WaitFor([&] { return Record(data).fireNumber >= 5 && Snapshot(data).levelScore > 0; });
        kill(pid, SIGKILL);
        ASSERT_TRUE(played) << ReadAll(io / "err");
        ASSERT_EQ(Wait(pid), 128 + SIGKILL);
        const game::LevelData killed = Snapshot(data);
        if (killed.cubes.Count() == 0) continue;

        // The kernel let go of the lock with the process; the level comes back as it was.
        const Result r = RunProgram({"--headless", "--frames", "1", "--data-dir", data.path()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ExpectSameBoard(killed, Snapshot(data), 1 / 60.f);
        return;
    }
    FAIL() << "every kill came as a run ended";
}

TEST(TwofoldProgram, ASecondGameOnTheSameDataDirectoryIsRefused) {
    TempDir data, io;
    const pid_t first = Spawn({"--headless", "--data-dir", data.path()}, io / "out", io / "err");
    ASSERT_GT(first, 0);
    // The lock is taken before the log is opened.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(data / "twofold.log"); }));
    EXPECT_EQ(engine::DataDirLock(data.path()).state(), engine::DataDirLock::State::Busy);

    const Result second = RunProgram({"--headless", "--frames", "5", "--data-dir", data.path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already running with the data directory " + data.path()),
              std::string::npos)
        << second.err;

    kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0) << ReadAll(io / "err");
    EXPECT_EQ(engine::DataDirLock(data.path()).state(), engine::DataDirLock::State::Held);
    const Result after = RunProgram({"--headless", "--frames", "5", "--data-dir", data.path()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

#ifdef TWOFOLD_TEST_X11
using engine::test::XServer;

::Window FindWindow(::Display* display, const char* title) {
    ::Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// The game's exit code, or -1 (and the game killed) if it has not ended in time.
int WaitWithin(pid_t pid, int seconds) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) {
        kill(pid, SIGKILL);
        Wait(pid);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whatever takes the window or the display away, the game saves and ends with 0. One test per
// way, so that they run side by side: each waits for a game playing in real time.
enum class Loss { DestroyWindow, KillClient, StopServer };
class DisplayLoss : public ::testing::TestWithParam<Loss> {};

TEST_P(DisplayLoss, QuitsTheWayTheGameQuits) {
    XServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run a display";
    ::Display* x = XOpenDisplay(server.display().c_str());
    ASSERT_NE(x, nullptr);
    TempDir data, io;
    const pid_t pid = Spawn(
        {"--autoplay", "--window", "270x480", "--data-dir", data.path()}, io / "out", io / "err",
        {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(pid, 0);
    // Playing: a shot has settled, so the level is past its start and a quit saves it.
    ::Window window = 0;
    const bool playing = WaitFor([&] {
        return fs::exists(data / "levelData.dat") && (window = FindWindow(x, "Twofold")) != 0;
    });
    if (!playing) WaitWithin(pid, 0);
    ASSERT_TRUE(playing) << ReadAll(io / "err");
    switch (GetParam()) {
        case Loss::DestroyWindow:
            XDestroyWindow(x, window);
            XSync(x, False);
            XCloseDisplay(x);
            break;
        case Loss::KillClient:  // the connection goes, as with xkill
            XKillClient(x, window);
            XSync(x, False);
            XCloseDisplay(x);
            break;
        case Loss::StopServer:
            XCloseDisplay(x);
            server.Stop();
            break;
    }
    EXPECT_EQ(WaitWithin(pid, 30), 0) << ReadAll(io / "err");
    const std::string log = ReadAll(data / "twofold.log");
    EXPECT_NE(log.find("Saving game"), std::string::npos) << log;
    EXPECT_GT(Snapshot(data).cubes.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(TwofoldProgram, DisplayLoss,
                         ::testing::Values(Loss::DestroyWindow, Loss::KillClient, Loss::StopServer),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                             switch (info.param) {
                                 case Loss::DestroyWindow:
                                     return "TheWindowIsDestroyed";
                                 case Loss::KillClient:
                                     return "TheConnectionIsKilled";
                                 case Loss::StopServer:
                                     return "TheServerStops";
                             }
                             return "";
                         });
#endif

// The content folder comes from --content-dir or $TWOFOLD_CONTENT_DIR; one that is missing or
// holds no content is refused by name instead of playing from another folder.
// A data directory the game cannot write is refused before anything plays: it would lose every
// save. One that does not exist yet is made.
TEST(TwofoldProgram, ADataDirectoryThatCannotBeWrittenIsRefused) {
    TempDir temp;
    const std::string file = temp.path() + "/a-file";
    std::ofstream(file) << "x";
    const std::string readOnly = temp.path() + "/read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::string dir;
        const char* said;
    };
    std::vector<Case> cases = {{"/dev/null", "it is not a directory"},
                               {file, "it is not a directory"},
                               {file + "/below", "Not a directory"}};
    if (::geteuid() != 0)  // root writes there all the same
        cases.push_back({readOnly, "no file can be made there: Permission denied"});
    for (const Case& c : cases) {
        const Result r = RunProgram({"--headless", "--frames", "3", "--data-dir", c.dir});
        EXPECT_EQ(r.exitCode, 1) << c.dir;
        EXPECT_NE(
            r.err.find("twofold: the data directory " + c.dir + " is not a writable directory"),
            std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    const std::string fresh = temp.path() + "/new/deeper";
    EXPECT_EQ(RunProgram({"--headless", "--frames", "3", "--data-dir", fresh}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(fresh + "/gameData.dat"));
    EXPECT_FALSE(std::filesystem::exists(fresh + "/.twofold-write-check"));
}

TEST(TwofoldProgram, AMissingOrEmptyContentFolderIsRefusedByName) {
    TempDir data, empty;
    const std::string missing = data.path() + "/no-such-content";
    const std::vector<std::string> base = {"--headless", "--frames", "5", "--data-dir",
                                           data.path()};
    struct Case {
        const char* what;
        std::string dir;
        bool fromEnvironment;
    };
    for (const Case& c :
         {Case{"missing, by option", missing, false}, Case{"empty, by option", empty.path(), false},
          Case{"missing, by environment", missing, true},
          Case{"empty, by environment", empty.path(), true}}) {
        std::vector<std::string> args = base;
        if (c.fromEnvironment)
            ::setenv("TWOFOLD_CONTENT_DIR", c.dir.c_str(), 1);
        else
            args.insert(args.end(), {"--content-dir", c.dir});
        const Result r = RunProgram(args);
        ::unsetenv("TWOFOLD_CONTENT_DIR");
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_NE(r.err.find("content folder " + c.dir), std::string::npos)
            << c.what << ": " << r.err;
    }
    // The option wins over the environment.
    ::setenv("TWOFOLD_CONTENT_DIR", missing.c_str(), 1);
    const Result r = RunProgram({"--headless", "--frames", "5", "--data-dir", data.path(),
                                 "--content-dir", TWOFOLD_CONTENT_DIR});
    ::unsetenv("TWOFOLD_CONTENT_DIR");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(TwofoldProgram, BadOptionsAreRefusedWithUsage) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames", "many"}, "--frames needs a whole number from 0 to 2147483647"},
        {{"--frames", "-1"}, "from 0 to 2147483647"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--shots"}, "--shots needs a whole number"},
        {{"--window", "12"}, "--window wants WIDTHxHEIGHT, each from 16 to 16384"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--headless", "--screenshot", "x.png"}, "twofold:"},
    };
    for (const auto& c : cases) {
        const Result r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.err.find("twofold:"), std::string::npos) << c.args[0];
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    const Result help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
}

// Developers' builds carry the panel; a players' build says it has none and stops.
TEST(TwofoldProgram, TheDeveloperPanelIsInDevelopersBuildsOnly) {
    TempDir data;
    const Result r =
        RunProgram({"--headless", "--frames", "3", "--data-dir", data.path(), "--dev-panel"});
#ifdef TWOFOLD_DEV_PANEL
    EXPECT_EQ(r.exitCode, 0) << r.err;
#else
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("twofold: --dev-panel: this is a players' build"), std::string::npos)
        << r.err;
    EXPECT_EQ(RunProgram({"--help"}).out.find("--dev-panel"), std::string::npos);
#endif
}

// cmake --install into a fresh prefix gives the usual layout, and the game started from there
// plays on the installed content (not the source tree's) wherever it is started from.
TEST(TwofoldProgram, InstalledGameFindsItsContentAndStarts) {
    TempDir prefix, data;
    const Result install =
        RunProgram({"--install", TWOFOLD_BUILD_DIR, "--prefix", prefix.path()}, TWOFOLD_CMAKE);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    for (const char* file :
         {"bin/twofold", "bin/twofold-save", "share/twofold/content/levels.json",
          "share/twofold/content/cubes.json", "share/twofold/content/Localization/text_EN.json",
          "share/twofold/content/audio/sounds.json", "share/applications/twofold.desktop",
          "share/icons/hicolor/48x48/apps/twofold.png",
          "share/icons/hicolor/256x256/apps/twofold.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string desktop = ReadAll(prefix / "share/applications/twofold.desktop");
    EXPECT_NE(desktop.find("Exec=twofold"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=twofold"), std::string::npos);
    const std::string icon = ReadAll(prefix / "share/icons/hicolor/256x256/apps/twofold.png");
    EXPECT_EQ(icon.substr(1, 3), "PNG");

    const std::string game = (prefix / "bin/twofold").string();
    unsetenv("TWOFOLD_CONTENT_DIR");  // the folder is found from the program's own place
    const Result run =
        RunProgram({"--headless", "--frames", "20", "--stats", "--data-dir", data.path()}, game);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Stats(run).value("frames", 0), 20);
    const std::string log = ReadAll(data / "twofold.log");
    EXPECT_NE(log.find("content from " + (prefix / "share/twofold/content").string()),
              std::string::npos)
        << log;
}

}  // namespace
