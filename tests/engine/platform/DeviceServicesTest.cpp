/*
 * Drives device-facing services through static calls and short-lived lock objects, and compares
 * results, error texts and captured log lines. Much of what the tests set is process-wide:
 * environment variables, the language override, the link opener, and the data and content
 * directories. Each test therefore sets what it relies on before reading it, and the override and
 * the opener are taken away again. Tests that touch files work in temporary directories of their
 * own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, closed before the function returns, so the service reads complete
// contents. An ofstream does not create parent folders itself.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(DeviceLocale, MapsTagsToSystemLanguageAndCultureName) {
    struct Case {
        const char* tag;
        const char* system;
        const char* culture;
    };
    // The two answers can differ in coverage: ms_MY.UTF-8 has an Unknown system language yet still
    // names a culture. Either separator works and the codeset after a dot is dropped, so
    // ru_RU.KOI8-R reads as ru and RU. For Chinese the script decides, or the region when there is
    // no script: zh_TW is Traditional. A region without a name shows as its code, as in French
    // (XK); an unknown language leaves the culture empty.
    const Case cases[] = {
        {"en-US", "English", "English (United States)"},
        {"es-ES", "Spanish", "Spanish (Spain)"},
        {"es_MX.UTF-8", "Spanish", "Spanish (Mexico)"},
        {"es-419", "Spanish", "Spanish (Latin America)"},
        {"pt_BR", "Portuguese", "Portuguese (Brazil)"},
        {"pt-PT", "Portuguese", "Portuguese (Portugal)"},
        {"ms_MY.UTF-8", "Unknown", "Malay (Malaysia)"},
        {"zh-CN", "ChineseSimplified", "Chinese (Simplified, China)"},
        {"zh_TW", "ChineseTraditional", "Chinese (Traditional, Taiwan)"},
        {"zh-Hant-HK", "ChineseTraditional", "Chinese (Traditional, Hong Kong SAR)"},
        {"zh-Hans", "ChineseSimplified", "Chinese (Simplified)"},
        {"de", "German", "German"},
        {"in_ID", "Indonesian", "Indonesian (Indonesia)"},
        {"ru_RU.KOI8-R", "Russian", "Russian (Russia)"},
        {"ja-JP", "Japanese", "Japanese (Japan)"},
        {"ko_KR", "Korean", "Korean (Korea)"},
        {"th-TH", "Thai", "Thai (Thailand)"},
        {"vi_VN", "Vietnamese", "Vietnamese (Vietnam)"},
        {"tr-TR", "Turkish", "Turkish (Turkey)"},
        {"nb_NO", "Norwegian", "Norwegian Bokmål (Norway)"},
        {"sv_SE", "Swedish", "Swedish (Sweden)"},
        {"fr-XK", "French", "French (XK)"},
        {"xx-YY", "Unknown", ""},
        {"", "Unknown", ""},
    };
    for (const Case& c : cases) {
        LocaleInfo info = DeviceLocale::Describe(c.tag);
        EXPECT_EQ(info.systemLanguage, c.system) << c.tag;
        EXPECT_EQ(info.cultureDisplayName, c.culture) << c.tag;
    }
}

TEST(DeviceLocale, ReadsTheEnvironmentAndHonoursTheOverride) {
    // LC_ALL outranks LANG and the other LC_ variables, but LANGUAGE is a separate setting, so a
    // value inherited from the shell is removed.
    unsetenv("LANGUAGE");
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    LocaleInfo device = DeviceLocale::Current();
    EXPECT_EQ(device.systemLanguage, "Spanish");
    EXPECT_EQ(device.cultureDisplayName, "Spanish (Spain)");

    LaunchOptions options;
    std::string error;
    const char* argv[] = {"twofold", "--lang", "ChineseTraditional", "--frames", "3"};
    ASSERT_TRUE(ParseLaunchOptions(5, argv, options, error)) << error;
    // The override's text comes back unchanged in both fields, so the culture has no region in
    // brackets. Once it is cleared, LC_ALL is still es_ES and the answer is Spanish again.
    ApplyLaunchOptions(options);
    EXPECT_EQ(DeviceLocale::Current().systemLanguage, "ChineseTraditional");
    EXPECT_EQ(DeviceLocale::Current().cultureDisplayName, "ChineseTraditional");
    DeviceLocale::ClearOverride();
    EXPECT_EQ(DeviceLocale::Current().systemLanguage, "Spanish");
}

TEST(LaunchOptions, ReadsWindowDataDirAndHeadlessAndRejectsBadSizes) {
    LaunchOptions o;
    std::string error;
    const char* good[] = {"twofold",  "--seed",     "4",          "--window",
                          "720x1280", "--headless", "--data-dir", "/tmp/x"};
    ASSERT_TRUE(ParseLaunchOptions(8, good, o, error));
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // A part is absent, negative or followed by junk; 8x960 is well formed, but its width is below
    // 16. They all give the same message, which states the range.
    for (const char* bad : {"720", "x1280", "720x", "-5x100", "720x1280junk", "8x960"}) {
        const char* argv[] = {"twofold", "--window", bad};
        EXPECT_FALSE(ParseLaunchOptions(3, argv, o, error)) << bad;
        EXPECT_NE(error.find("each from 16 to 16384"), std::string::npos) << error;
    }
    const char* missing[] = {"twofold", "--data-dir"};
    EXPECT_FALSE(ParseLaunchOptions(2, missing, o, error));
    // An empty value is refused rather than read as "the default".
    for (const char* option : {"--data-dir", "--content-dir", "--lang"}) {
        const char* argv[] = {"twofold", option, ""};
        EXPECT_FALSE(ParseLaunchOptions(3, argv, o, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a value, not an empty one");
    }
}

TEST(Url, OpensOnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched whatever its case but must match whole, so httpsx is refused, and
    // something must follow the slashes. A space or line break refuses an otherwise good link.
    // Four rows are allowed, hence the four opened links counted below.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.example.game", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"mailto:someone@example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"httpsx://example.org", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // This opener reports success, so the result of Open depends on the filter alone. It refers to
    // the local vector and must be removed before the test returns.
    Url::SetOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(Url::IsAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(Url::Open(c.url), c.allowed) << c.url;
    }
    EXPECT_EQ(opened.size(), 4u);
    Url::SetOpener({});
    EXPECT_FALSE(Url::Open("https://example.org"));  // headless: no browser is started
    EXPECT_TRUE(log.Contains("not opened"));
}

TEST(InstallationId, PersistsAndRecoversFromABadFile) {
    const test::TestDirectory temp("installid");
    const fs::path dir = temp.path();
    LogCapture log;
    std::string first = InstallationId::LoadOrCreate(dir.string());
    EXPECT_TRUE(InstallationId::IsValid(first)) << first;
    // A UUID is grouped 8-4-4-4-12, so index 14 (8 + 1 + 4 + 1) is the version digit; 4 means a
    // random one.
    EXPECT_EQ(first[14], '4');
    EXPECT_EQ(InstallationId::LoadOrCreate(dir.string()), first);
    EXPECT_NE(InstallationId::NewUuid(), first);

    // Damaged contents count as no id: a new one is made and saved over them, so the next load
    // returns the second id and not a third.
    WriteFile(dir / InstallationId::kFileName, "not an id\x01\xff");
    std::string second = InstallationId::LoadOrCreate(dir.string());
    EXPECT_TRUE(InstallationId::IsValid(second));
    EXPECT_NE(second, first);
    EXPECT_EQ(InstallationId::LoadOrCreate(dir.string()), second);
    EXPECT_TRUE(log.Contains("unreadable"));

    // Through the data directory, which is made when missing.
    Storage::SetDataDir((dir / "nested" / "data").string() + "/");
    // The trailing slash given above is dropped when the directory is stored.
    EXPECT_EQ(Storage::DataDir(), (dir / "nested" / "data").string());
    const std::string& viaData = InstallationId::Get();
    EXPECT_TRUE(fs::exists(dir / "nested" / "data" / InstallationId::kFileName));
    EXPECT_EQ(InstallationId::Get(), viaData);
}

TEST(Storage, AtomicWriteReplacesWholeFilesAndKeepsTheOldOneOnFailure) {
    const test::TestDirectory temp("storage");
    const fs::path dir = temp.path();
    std::string path = (dir / "gameData.dat").string();
    // The explicit length keeps the null byte and what follows; from the bare literal the string
    // would end after "one".
    ASSERT_TRUE(Storage::WriteFileAtomically(path, std::string("one\0two", 7)));
    std::string back, error;
    ASSERT_TRUE(Storage::ReadFile(path, back, 7, error)) << error;
    EXPECT_EQ(back, std::string("one\0two", 7));
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomically((dir / "missing" / "x.dat").string(), "x"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

TEST(Resources, ReadsInsideTheContentDirAndRefusesEscapes) {
    const test::TestDirectory temp("content");
    const fs::path root = temp.path();
    WriteFile(root / "content" / "Localization" / "text_EN.json", "[]");
    WriteFile(root / "content" / "levels.json", "{}");
    WriteFile(root / "secret.txt", "outside");
    fs::create_symlink(root / "secret.txt", root / "content" / "link.txt");
    Resources::SetContentDir((root / "content").string());

    std::string text;
    EXPECT_TRUE(Resources::Read("Localization/text_EN", text, 64));  // found without its extension
    EXPECT_EQ(text, "[]");
    EXPECT_TRUE(Resources::Read("levels.json", text, 64));
    EXPECT_EQ(text, "{}");

    LogCapture log;
    for (const char* bad : {"../secret.txt", "Localization/../../secret.txt", "/etc/passwd",
                            "link.txt", "link", "", "missing.json"}) {
        // Read and Exists must refuse the same names. Asking for "link" can reach link.txt through
        // the added extension, so the escape check has to cover the file finally found, not just
        // the name asked for.
        EXPECT_FALSE(Resources::Read(bad, text, 64)) << bad;
        EXPECT_FALSE(Resources::Exists(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(log.Contains("no such resource: missing.json"));
}

TEST(DataDirLock, OneHolderPerDirectoryUntilItLetsGo) {
    const test::TestDirectory temp("lock"), otherTemp("lock-other");
    const fs::path dir = temp.path(), other = otherTemp.path();
    {
        // Leaving this scope destroys both holders, which frees the lock for the check after it.
        // The other directory's holder is a temporary and lets go within its own statement.
        DataDirLock first(dir.string());
        ASSERT_EQ(first.state(), DataDirLock::State::Held) << first.reason();
        // A second holder is refused even within one process: the lock belongs to the open
        // file, so a second open of the same directory is a second instance.
        DataDirLock second(dir.string());
        EXPECT_EQ(second.state(), DataDirLock::State::Busy);
        EXPECT_NE(second.reason().find(DataDirLock::kFileName), std::string::npos);
        EXPECT_EQ(DataDirLock(other.string()).state(), DataDirLock::State::Held);
    }
    EXPECT_EQ(DataDirLock(dir.string()).state(), DataDirLock::State::Held);
    // Where no lock file can be made the game runs unlocked rather than not at all.
    const DataDirLock none((dir / "missing").string());
    EXPECT_EQ(none.state(), DataDirLock::State::NoLock);
    EXPECT_NE(none.reason().find("missing"), std::string::npos);
}

TEST(Clipboard, KeepsTextWithoutAWindow) {
    // No window is opened first, so the text must survive without one. An empty string replaces
    // the old text and is not ignored.
    Clipboard::SetText("3f1c-install");
    EXPECT_EQ(Clipboard::GetText(), "3f1c-install");
    Clipboard::SetText("");
    EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
