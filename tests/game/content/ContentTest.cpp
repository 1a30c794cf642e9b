/*
 * Loads the game's JSON content through LoadGameContent, first as shipped and then with deliberate
 * faults, and checks both the returned content and the log lines. The shipped files must load
 * without a warning and keep the rules on numbers, colours, levels and difficulty. The other tests
 * share a fixture that copies the shipped files into a directory of its own, where a test replaces
 * or edits some of them before loading. A bad value should cost only itself or its entry and be
 * named in the log; the one null result expected here is for a level queue left empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/content/GameContent.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(Content, ShippedContentLoadsWithoutFaults) {
    engine::LogCapture log;
    auto c = LoadGameContent(TWOFOLD_CONTENT_DIR);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);

    // Fatal, because the loop below indexes by position. The index fixes the number: entry 0 is 2,
    // entry 1 is 4 and entry 17 is 2 << 17 = 262144. The looks list is read in the same order.
    ASSERT_EQ(c->numberedCubes.size(), 18u);
    std::set<std::tuple<float, float, float>> colours;
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(c->numberedCubes[i].number, 2 << i);
        colours.insert({c->looks[i].color.r, c->looks[i].color.g, c->looks[i].color.b});
    }
    EXPECT_EQ(colours.size(), 18u) << "every number has its own colour";

    ASSERT_GE(c->levels.levels.size(), 8u);
    std::set<std::string> skies, layouts;
    std::set<float> forces;
    for (const auto& l : c->levels.levels) {
        // Fatal, since the cube loop below looks each placed number up through this pointer.
        ASSERT_NE(l.cubeSet, nullptr);
        EXPECT_FALSE(l.cubesOnLevel.empty());
        skies.insert(l.env.skybox.name);
        layouts.insert(l.level);
        forces.insert(l.fireForceRotation);
        for (const auto& cube : l.cubesOnLevel)
            EXPECT_NE(l.cubeSet->GetCubeByNumber(cube.Number), nullptr);
    }
    // Each std::set drops repeats, so a size equal to the number of levels proves that no two
    // levels share a sky, a layout name or a fire force.
    EXPECT_EQ(skies.size(), c->levels.levels.size());
    EXPECT_EQ(layouts.size(), c->levels.levels.size());
    EXPECT_EQ(forces.size(), c->levels.levels.size());
    EXPECT_TRUE(c->levels.levels[0].isTutor);

    // The difficulty curve: every set's lists grow in average number from easy to hard.
    for (const auto& set : c->cubeSets) {
        auto mean = [](const std::vector<const CubeTemplate*>& l) {
            double s = 0;
            for (auto* t : l)
                s += t->number;
            // An empty list gives 0 / 0, which is NaN. Comparisons with NaN are false, so
            // EXPECT_LT fails for an empty spawn list too.
            return s / static_cast<double>(l.size());
        };
        EXPECT_LT(mean(set.cubesForSpawn), mean(set.cubesForSpawnMedium)) << set.name;
        EXPECT_LT(mean(set.cubesForSpawnMedium), mean(set.cubesForSpawnHard)) << set.name;
    }
}

// Writes content files into a fresh directory for one test.
class ContentDir : public ::testing::Test {
protected:
    // Each test starts from the full shipped set, so a fault it finds comes from the files it
    // changed itself.
    void SetUp() override { CopyShipped(); }
    void CopyShipped() {
        for (const char* name :
             {"cubes.json", "board.json", "effects.json", "cubesets.json", "levels.json"})
            fs::copy_file(fs::path(TWOFOLD_CONTENT_DIR) / name, dir / name,
                          fs::copy_options::overwrite_existing);
    }
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a loader opens the file. Existing content is truncated, not appended to.
    void Write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Rewrites one shipped file with an edit.
    void Edit(const char* name, const std::function<void(nlohmann::json&)>& edit) {
        // Works on the parsed tree, so an edit touches one field and leaves the rest as shipped.
        // Parsing throws if the file is not valid JSON, which fails the test.
        nlohmann::json j = nlohmann::json::parse(std::ifstream(dir / name));
        edit(j);
        Write(name, j.dump(1));
    }

    engine::test::TestDirectory temp{"content"};
    // Must stay below temp: members are initialised in declaration order and this one reads temp's
    // path.
    fs::path dir = temp.path();
};

TEST_F(ContentDir, FaultyEntriesAreNamedAndSkipped) {
    // Of the four easy entries, 3 and "x" are refused and 2 and 4 stay, so the set survives with
    // two. The second set has an empty list and is refused whole, which the level "uses_empty"
    // then depends on.
    Write("cubesets.json", R"({"sets": [
        {"name": "ok", "easy": [2, 3, "x", 4], "medium": [4], "hard": [8]},
        {"name": "empty", "easy": [], "medium": [4], "hard": [8]}]})");
    // Only "good" may survive, with one cube of three: 6 is not a power of two and the last cube
    // has no position. The indices in the log lines below count entries as written in the file,
    // not those kept, so the last level is still levels[3].
    Write("levels.json", R"({"levels": [
        {"name": "good", "cubeSet": "ok", "fireForceRotation": 5, "sky": {"name": "s"},
         "cubes": [{"number": 2, "position": [0, 0.5, 8]}, {"number": 6, "position": [1, 0.5, 8]},
                   {"number": 4}]},
        {"name": "uses_empty", "cubeSet": "empty", "fireForceRotation": 5, "sky": {}, "cubes": [{"number": 2, "position": [0, 0.5, 8]}]},
        {"name": "no_cubes", "cubeSet": "ok", "fireForceRotation": 5, "sky": {}, "cubes": []},
        {"name": "bad_types", "cubeSet": 7, "isTutor": "yes"}]})");
    engine::LogCapture log;
    auto c = LoadGameContent(dir.string());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->levels.levels.size(), 1u);
    const auto& level = c->levels.levels[0];
    EXPECT_EQ(level.level, "good");
    ASSERT_EQ(level.cubesOnLevel.size(), 1u);
    EXPECT_EQ(level.cubesOnLevel[0].Number, 2);
    ASSERT_EQ(c->cubeSets.size(), 1u);
    EXPECT_EQ(c->cubeSets[0].cubesForSpawn.size(), 2u);

    EXPECT_TRUE(log.Contains("cubesets.json: sets[0] \"ok\": easy[1] is not a cube number"));
    EXPECT_TRUE(log.Contains(
        "cubesets.json: sets[1] \"empty\": the spawn list \"easy\" is empty; cube set refused"));
    EXPECT_TRUE(
        log.Contains("levels.json: levels[0] \"good\" cubes[1]: 6 is not a cube number; skipped"));
    EXPECT_TRUE(log.Contains(
        "levels.json: levels[0] \"good\" cubes[2]: needs \"number\" and \"position\""));
    EXPECT_TRUE(log.Contains(
        "levels[1] \"uses_empty\": unknown or refused cube set \"empty\"; level skipped"));
    EXPECT_TRUE(log.Contains("levels[2] \"no_cubes\": has no pre-placed cube; level skipped"));
    EXPECT_TRUE(log.Contains("levels[3] \"bad_types\": unknown or refused cube set \"\""));
}

TEST_F(ContentDir, AnEmptyQueueIsRefused) {
    // Three ways to end up without a playable level: an empty list, a file that does not parse,
    // and a list whose only level is refused. They must all end in the same message and a null
    // result.
    const char* cases[] = {R"({"levels": []})", "not json", R"({"levels": [{"cubeSet": "nope"}]})"};
    for (const char* text : cases) {
        Write("levels.json", text);
        engine::LogCapture log;
        EXPECT_EQ(LoadGameContent(dir.string()), nullptr) << text;
        EXPECT_TRUE(log.Contains("levels.json: the level queue is empty; the game cannot start"))
            << text;
    }
}

TEST_F(ContentDir, MissingNumbersAndBrokenFilesFallBackToDefaults) {
    // The first entry claims the number 2 although its colour is faulty, so the second, with a
    // good colour, is still a duplicate. The numbers from 4 up to 262144 have no entry and get
    // grey.
    Write("cubes.json",
          R"({"numbers": [{"number": 2, "color": "red"}, {"number": 2, "color": "#000000"}]})");
    // Valid JSON, but with an array at the root, so the loader has no fields to read and the board
    // keeps its defaults.
    Write("board.json", "[1, 2]");
    engine::LogCapture log;
    auto c = LoadGameContent(dir.string());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->numberedCubes.size(), 18u);  // every number still has a template
    EXPECT_TRUE(log.Contains("cubes.json: numbers[0]: needs a colour \"#RRGGBB\"; grey used"));
    EXPECT_TRUE(log.Contains("cubes.json: numbers[1]: number 2 is listed twice"));
    EXPECT_TRUE(log.Contains("cubes.json: numbers: no entry for 262144; grey used"));
    EXPECT_TRUE(log.Contains("board.json: not a JSON object"));
    EXPECT_EQ(c->board.width, BoardLayout{}.width);
}

TEST_F(ContentDir, FilesThatCannotBeReadSafelyAreRefusedWithTheirReason) {
    // The first nested text never closes its brackets, yet the depth is what must be reported. The
    // second is well formed and is refused for depth alone: the outer object and 40 arrays make 41
    // levels, over the limit of 32.
    const struct {
        const char* file;
        std::string text;  // empty: a FIFO that nothing ever writes to
        const char* reason;
    } cases[] = {
        {"board.json", "", "is not a regular file"},
        {"effects.json", R"({"blast": )" + std::string(100000, '[') + "}",
         "nests deeper than 32 levels"},
        {"cubes.json", R"({"numbers": )" + std::string(40, '[') + std::string(40, ']') + "}",
         "nests deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // mkfifo fails if the path exists, so the shipped file has to go first.
        fs::remove(dir / c.file);
        if (c.text.empty()) {
            // An ordinary blocking open of a FIFO for reading waits for a writer. A loader that
            // opened it before checking the file type would hang here, not fail.
            ASSERT_EQ(::mkfifo((dir / c.file).c_str(), 0600), 0);
        } else {
            Write(c.file, c.text);
        }
        engine::LogCapture log;
        EXPECT_NE(LoadGameContent(dir.string()), nullptr);  // the other files still load
        EXPECT_TRUE(log.Contains(std::string("content: ") + c.file + ": ")) << c.file;
        EXPECT_TRUE(log.Contains(c.reason)) << c.reason;
        // The copy below does not overwrite, so the faulty file is removed first. Restoring the
        // shipped one keeps a single bad file per case.
        fs::remove(dir / c.file);
        fs::copy_file(fs::path(TWOFOLD_CONTENT_DIR) / c.file, dir / c.file);
    }
}

TEST_F(ContentDir, EffectLooksAreCheckedValueByValueAndFallBack) {
    // Mixes good and bad values within one emitter. For instance "size" is in order and is read,
    // while "speed" runs from 6 down to 2 and is refused as a pair.
    Write("effects.json", R"({
        "blast": {"lifetime": 0.8, "particles": [
            {"burst": 12, "size": [0.1, 0.2], "speed": [6, 2], "gravity": 1e39,
             "shape": "cube", "colour": "#FFFFFF", "color2": {"mix": "#000000", "by": 2}}]},
        "confetti": {"lifetime": -1, "particles": "many"},
        "jokerEffect": {"particles": [7, {"burst": 5.5, "splat": "yes",
                                          "color": {"mix": "#000000", "by": 0.25}}]},
        "coinEffect": {"lifetime": 1e39, "particles": []}})");
    engine::LogCapture log;
    auto c = LoadGameContent(dir.string());
    ASSERT_NE(c, nullptr);
    const EmitterLook defaults;

    const EffectLook& blast = c->Effect(EffectKind::Blast);
    ASSERT_EQ(blast.emitters.size(), 1u);
    const EmitterLook& e = blast.emitters[0];
    EXPECT_EQ(e.burst, 12);  // good values are read
    EXPECT_EQ(e.sizeMax, 0.2f);
    EXPECT_EQ(e.speedMin, defaults.speedMin);  // faulty ones keep their defaults
    EXPECT_EQ(e.gravity, defaults.gravity);
    EXPECT_EQ(e.shape, defaults.shape);
    EXPECT_TRUE(e.color2.ofEffect);
    EXPECT_EQ(e.color2.mix, 0.f);

    const EffectLook& joker = c->Effect(EffectKind::Joker);
    // The entry 7 is not an object but still yields a default emitter, so the second entry keeps
    // its index 1.
    ASSERT_EQ(joker.emitters.size(), 2u);
    EXPECT_EQ(joker.emitters[1].burst, defaults.burst);
    EXPECT_FALSE(joker.emitters[1].splat);
    // Mixing white a quarter of the way to black leaves 1 - 0.25 = 0.75, which a float holds
    // exactly.
    EXPECT_EQ(joker.emitters[1].color.For({1, 1, 1, 1}).r, 0.75f);

    // Confetti and coin have a faulty lifetime and no usable particle list, and the explosion has
    // no entry at all. The three must end with the same default look.
    for (EffectKind kind : {EffectKind::Confetti, EffectKind::Coin, EffectKind::Explosion}) {
        const EffectLook& look = c->Effect(kind);
        EXPECT_EQ(look.lifetime, 1.f) << look.name;
        EXPECT_EQ(look.emitters.size(), 1u) << look.name;  // one plain burst
    }
    EXPECT_EQ(c->Effect(EffectKind::Explosion).name, "dynamiteExplosion");

    for (
        const char* line :
        {R"(effects.json: blast.particles[0]: "speed" must be [least, most], numbers from 0 to 100; default kept)",
         R"(effects.json: blast.particles[0]: "gravity" must be a number from -10 to 10; default kept)",
         R"(effects.json: blast.particles[0]: "shape" must be "sphere", "hemisphere" or "cone")",
         R"(effects.json: blast.particles[0]: unknown key "colour"; ignored)",
         R"(effects.json: blast.particles[0]: "color2" must be "effect", "#RRGGBB" or {"mix")",
         R"(effects.json: confetti: "lifetime" must be a number from 0 to 60 seconds; 1 used)",
         R"(effects.json: confetti: needs a list "particles" of particle systems; default effect used)",
         R"(effects.json: jokerEffect.particles[0]: is not an object; default particles used)",
         R"(effects.json: jokerEffect.particles[1]: "burst" must be a whole number from 0 to 1000)",
         R"(effects.json: jokerEffect.particles[1]: "splat" must be true or false)",
         R"(effects.json: coinEffect: "lifetime" must be a number)",
         R"(effects.json: dynamiteExplosion: missing; default effect used)"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

// A number that is no number for its field (infinite once a float, beyond its range, or an
// integer that would wrap) is named with its file and field, and the default stands.
TEST_F(ContentDir, NumbersOutOfRangeAreNamedAndTheDefaultKept) {
    using nlohmann::json;
    // A double holds this value, so it survives being written and parsed again, but it is above
    // the largest float, about 3.4e38.
    const json huge = 1e39;
    const json wraps = uint64_t{4294967298};  // 2 once cut to 32 bits
    const struct Case {
        const char* file;
        std::function<void(json&)> edit;
        const char* logged;
        // Tells whether the loaded content shows the fallback; the log line alone would not prove
        // that the bad value was dropped.
        std::function<bool(const GameContent&)> defaulted;
    } cases[] = {
        {"levels.json", [&](json& j) { j["levels"][0]["fireForceRotation"] = huge; },
         "levels.json: levels[0] \"first_row\": \"fireForceRotation\" is 1e+39, not a number "
         "from -1000 to 1000; 0 kept",
         [](const GameContent& c) { return c.levels.levels[0].fireForceRotation == 0; }},
        {"cubes.json", [&](json& j) { j["body"]["mass"] = huge; },
         "cubes.json: body: \"mass\" is 1e+39",
         [](const GameContent& c) { return c.cubeBody.mass == 1; }},
        {"cubes.json", [](json& j) { j["body"]["mass"] = 0; }, "\"mass\" is 0, not a number",
         [](const GameContent& c) { return c.cubeBody.mass == 1; }},
        {"cubes.json", [&](json& j) { j["numbers"][0]["number"] = wraps; },
         "cubes.json: numbers[0]: 4294967298 is not a power of two",
         [](const GameContent& c) { return c.looks[0].color.r == 0.6f; }},
        {"cubesets.json",
         [&](json& j) {
             // Only the 4 may remain. Had the first value been cut to 32 bits it would pass as a 2
             // and the list would hold two entries.
             j["sets"][0]["easy"] = json::array({wraps, 4});
         },
         "easy[0] is not a cube number or \"ad\" (it is 4294967298)",
         [](const GameContent& c) { return c.cubeSets[0].cubesForSpawn.size() == 1; }},
        {"levels.json", [&](json& j) { j["levels"][0]["cubes"][0]["number"] = wraps; },
         "cubes[0]: 4294967298 is not a cube number; skipped",
         [](const GameContent& c) { return c.levels.levels[0].cubesOnLevel[0].Number == 4; }},
        {"levels.json",
         [&](json& j) {
             // One bad coordinate costs the whole cube. The check then finds the level's next
             // cube, a 4, at index 0.
             j["levels"][0]["cubes"][0]["position"] = json::array({0, huge, 8});
         },
         "cubes[0]: \"position\" is [0,1e+39,8], not [x, y, z] of numbers from -1000 to 1000; "
         "skipped",
         [](const GameContent& c) { return c.levels.levels[0].cubesOnLevel[0].Number == 4; }},
        {"board.json", [&](json& j) { j["width"] = huge; }, "board.json: board: \"width\" is 1e+39",
         [](const GameContent& c) { return c.board.width == BoardLayout{}.width; }},
        {"board.json",
         [&](json& j) {
             j["point1"] = json::array({huge, 0.5, 0});
         },
         "board.json: point1: \"point1\" is",
         [](const GameContent& c) { return c.board.point1 == BoardLayout{}.point1; }},
        {"board.json",
         [](json& j) {
             // A single zero side is enough to refuse all three sizes.
             j["deathArea"]["size"] = json::array({6, 0, 4});
         },
         "deathArea: \"size\" needs three sizes above 0",
         [](const GameContent& c) { return c.board.deathArea.size == BoxShape{}.size; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Undoes the edit of the case before, which may have been in another file.
        CopyShipped();
        Edit(c.file, c.edit);
        engine::LogCapture log;
        auto content = LoadGameContent(dir.string());
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(c.defaulted(*content));
    }
}

// A level places cubes as a snapshot may bring them back: a heap at one point or thousands of
// cubes would blow the physics world up and never settle.
TEST_F(ContentDir, PlacedCubesAreBoundedAndOnePerPlace) {
    using nlohmann::json;
    // The first level gets 3001 entries yet must lose only the overlapping ones: the first cube
    // and the last are kept. The limit of 256 therefore counts cubes kept, not entries read.
    Edit("levels.json", [](json& j) {
        json heap = json::array();
        for (int i = 0; i < 3000; ++i)
            heap.push_back({{"number", 2}, {"position", {0, 0.5, 8}}});
        heap.push_back({{"number", 4}, {"position", {1.2, 0.5, 8}}});  // beside them: kept
        j["levels"][0]["cubes"] = heap;
        json many = json::array();
        // Lays out 300 separate places one unit apart: 5 across, 15 deep and 4 layers high. Entry
        // 256, the first over the limit, lands at x = -1, y = 3.5, z = 6, so it is refused for the
        // count and not for overlap.
        for (int i = 0; i < 300; ++i)
            many.push_back(
                {{"number", 8},
                 {"position", {-2 + i % 5, 0.5 + static_cast<double>(i / 75), i / 5 % 15}}});
        j["levels"][1]["cubes"] = many;
    });
    engine::LogCapture log;
    auto c = LoadGameContent(dir.string());
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->levels.levels.size(), 2u);
    const auto& heap = c->levels.levels[0].cubesOnLevel;
    ASSERT_EQ(heap.size(), 2u);
    EXPECT_EQ(heap[1].Number, 4);
    EXPECT_TRUE(log.Contains("cubes[1]: lies inside the cube placed at 0, 0.5, 8; skipped"));
    EXPECT_EQ(c->levels.levels[1].cubesOnLevel.size(), 256u);
    EXPECT_TRUE(log.Contains("cubes[256]: more than 256 cubes on one level; the rest skipped"));
    // One line stands for all 44 cubes dropped, and the first level adds none.
    EXPECT_EQ(log.Count("the rest skipped"), 1);
}

}  // namespace
}  // namespace game
