// twofold: the game. Opens the window and plays, or runs headless with fixed frames; a bot
// can play (--autoplay) and the run can be summed up as JSON (--stats).
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/twofold/Autoplay.h"
#include "app/twofold/BrowserHooks.h"
#include "app/twofold/DataDirCheck.h"
#include "app/twofold/Options.h"
#include "app/twofold/ProcessClock.h"
#include "app/twofold/RunStats.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "game/content/GameContent.h"
#include "game/gameplay/GameController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LanguageTable.h"
#include "game/scene/GameScene.h"
#ifdef TWOFOLD_DEV_PANEL
#include "engine/debug/Debug.h"
#include "game/tools/DebugPanel.h"
#endif
#include "game/shop/ShopController.h"
#include "game/shop/ShopWindow.h"
#include "game/ui/UiController.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

namespace fs = std::filesystem;

// --shop opens the shop once the level's board has flown in.
constexpr int kShopFrame = 60;

void OpenShop(game::Page page) {
    game::ShopController* shop = game::ShopController::Instance();
    if (!shop || !game::UiController::instance) {
        std::fprintf(stderr, "twofold: the game has no shop (see the log)\n");
        return;
    }
    if (game::ShopWindow* w = shop->_shopWindow.Get()) w->_selectedPage = page;
    game::UiController::instance->OpenShop();
}

// A --screenshot without --frames draws this many frames first, so the board has settled.
constexpr int kScreenshotFrames = 90;

volatile std::sig_atomic_t g_stopRequested = 0;
void OnStopSignal(int) {
    g_stopRequested = 1;
}

// The log is appended to on every start; past 1 MiB the old one is kept as twofold.log.1.
void RotateLog(const std::string& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) > (1u << 20) && !ec) fs::rename(path, path + ".1", ec);
}

void InstallStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void FeedDeviceLanguage(const std::string& override) {
    game::DeviceLanguageSource::SetProvider([] {
        const engine::LocaleInfo info = engine::DeviceLocale::Current();
        game::DeviceLanguage d;
        d.uiCultureDisplayName = info.cultureDisplayName;
        if (!info.systemLanguage.empty()) d.systemLanguage = info.systemLanguage;
        return d;
    });
    // The game's own override also takes table codes ("DE", "ES-EU").
    if (override.empty()) return;
    if (!game::FindLanguageCode(override) && !game::FindLanguageName(override)) {
        std::string names;
        for (const game::Language& l : game::SupportedLanguages())
            names += (names.empty() ? "" : ", ") + std::string(l.name) + " (" +
                     std::string(l.code) + ")";
        engine::Log::Warning("twofold: unknown language \"" + override +
                             "\"; the device's language is used. Languages: " + names);
        return;
    }
    game::DeviceLanguageSource::SetOverride(override);
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 (::getpid() << 16));
}

// The command line; an exit code when the program stops here (a mistake, or --help).
std::optional<int> ReadOptions(int argc, char** argv, app::Options& opt) {
    std::string error;
    if (!app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "twofold: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return std::nullopt;
}

bool OptionsClash(const app::Options& opt) {
    if (opt.platform.headless && !opt.screenshot.empty()) {
        std::fprintf(stderr, "twofold: --screenshot needs a window; drop --headless\n");
        return true;
    }
    return false;
}

// Sets the platform up as the options say and names the directory the game keeps its files in.
std::string SetUpPlatform(const engine::LaunchOptions& platform) {
    engine::ApplyLaunchOptions(platform);
    FeedDeviceLanguage(platform.language);
    return engine::Storage::DataDir();
}

// A data directory the game cannot write would play on and lose every save.
bool DataDirUsable(const std::string& dataDir) {
    std::string reason;
    if (app::WritableDataDir(dataDir, reason)) return true;
    std::fprintf(stderr,
                 "twofold: the data directory %s is not a writable directory (%s); pick another "
                 "with --data-dir\n",
                 dataDir.c_str(), reason.c_str());
    return false;
}

// Starts the log in the data directory; false when another game holds the directory.
bool StartLog(const engine::DataDirLock& lock, const std::string& dataDir) {
    if (lock.state() == engine::DataDirLock::State::Busy) {
        std::fprintf(stderr,
                     "twofold: the game is already running with the data directory %s; "
                     "quit it first or pick another --data-dir\n",
                     dataDir.c_str());
        return false;
    }
    RotateLog(dataDir + "/twofold.log");
    if (!engine::Log::SetFile(dataDir + "/twofold.log"))
        engine::Log::Warning("twofold: cannot write the log file in " + dataDir);
    if (lock.state() == engine::DataDirLock::State::NoLock)
        engine::Log::Warning("twofold: running without the data directory's lock: " +
                             lock.reason());
    return true;
}

bool ContentDirUsable(const std::string& contentDir) {
    if (const std::string why = engine::Resources::CheckContentDir(); !why.empty()) {
        std::fprintf(stderr, "twofold: %s\n", why.c_str());
        return false;
    }
    engine::Log::Info("twofold: content from " + contentDir);
    return true;
}

// With a window, the content and the fonts load while the window and its GL context open,
// the longest wait of the start. Headless there is no such wait, and no text is drawn. The
// thread that loads, if one does, is to be joined before the content is used.
std::thread StartLoadingContent(std::shared_ptr<game::GameContent>& content,
                                const std::string& contentDir, bool headless) {
    auto load = [out = &content, contentDir, headless] {
        *out = game::LoadContentWithTemplates(contentDir);
        if (!headless) engine::WarmUpFonts();
    };
    std::thread loader;
#ifdef __EMSCRIPTEN__
    load();  // a page runs no threads
#else
    if (headless)
        load();
    else
        loader = std::thread(load);
#endif
    return loader;
}

engine::ShellSettings ShellSettingsFor(const engine::LaunchOptions& platform) {
    engine::ShellSettings shellSettings;
    shellSettings.headless = platform.headless;
    shellSettings.window.width = platform.windowWidth;
    shellSettings.window.height = platform.windowHeight;
    return shellSettings;
}

bool ReadyToPlay(const std::shared_ptr<game::GameContent>& content, bool opened,
                 const std::string& contentDir) {
    if (!content) {
        std::fprintf(stderr, "twofold: no playable content in %s\n", contentDir.c_str());
        return false;
    }
    if (!opened) {
        std::fprintf(stderr, "twofold: no window could be opened (see the log); try --headless\n");
        return false;
    }
    return true;
}

// With a window: the renderer, the audio and controls hit-tested in the window's pixels;
// headless, none of them. Gives the screen the game works in, the bot's pointer included.
engine::Renderer* OpenOutputs(engine::Scene& scene, engine::AppShell& shell,
                              const engine::LaunchOptions& platform, const std::string& dataDir,
                              engine::Vector2& screen) {
    screen = {static_cast<float>(platform.windowWidth), static_cast<float>(platform.windowHeight)};
    if (platform.headless) {
        engine::UiSystem::For(scene).SetScreenSize(screen);
        return nullptr;
    }
    engine::Renderer* renderer = &scene.AddSystem<engine::Renderer>(
        *shell.window(), engine::Renderer::kDefaultSamples, dataDir + "/programs");
    renderer->SetPresent(false);  // the shell presents, once per frame
    auto& audio = scene.AddSystem<engine::AudioSystem>(true);
    shell.pauseChanged.AddListener([&audio](bool paused) { audio.SetPaused(paused); });
    engine::UiSystem::For(scene).AttachWindow(shell.window());
    int w = 0, h = 0;
    shell.window()->DrawableSize(w, h);
    screen = {static_cast<float>(w), static_cast<float>(h)};
    return renderer;
}

// The bot cannot touch an advertisement: they play out by themselves.
app::Autoplay* AddBot(engine::Scene& scene, const app::Options& opt, engine::Vector2 screen) {
    if (!opt.autoplay) return nullptr;
    if (game::IntegrationSubsystem::Instance)
        game::IntegrationSubsystem::Instance->interactiveAds = false;
    app::Autoplay* bot = &scene.CreateObject("Autoplay").AddComponent<app::Autoplay>(screen);
    bot->SetShotLimit(opt.shots);
    return bot;
}

#ifdef TWOFOLD_DEV_PANEL
using DevPanel = engine::DebugUi;

// The developer panel draws last, over everything; it needs the window.
DevPanel* AddDevPanel(engine::Scene& scene, engine::AppShell& shell, engine::Renderer* renderer,
                      bool open) {
    if (!renderer) return nullptr;
    game::DebugPanel::Readouts readouts;
    readouts.drawCalls = [renderer] { return renderer->stats().drawCalls; };
    readouts.allocationCount = []() -> int64_t {
        return engine::AllocationCounter::IsCounting()
                   ? static_cast<int64_t>(engine::AllocationCounter::Count())
                   : -1;
    };
    DevPanel* devUi = &game::AddDebugPanel(scene, *shell.window(), std::move(readouts));
    shell.SetEventFilter([devUi](const SDL_Event& e) { return devUi->HandleEvent(e); });
    devUi->SetVisible(open);
    return devUi;
}
#else
struct DevPanel {};

DevPanel* AddDevPanel(engine::Scene&, engine::AppShell&, engine::Renderer*, bool) {
    return nullptr;
}
#endif

// What the frames of the loop work with.
struct Play {
    const app::Options& opt;
    engine::AppShell& shell;
    app::RunStats& stats;
    engine::Renderer* renderer;  // none headless
    app::Autoplay* bot;          // with --autoplay
    DevPanel* devUi;             // with the developer panel
    int frameLimit;              // negative: none
};

int FrameLimit(const app::Options& opt) {
    if (!opt.screenshot.empty() && opt.frames <= 0) return kScreenshotFrames;
    return opt.frames;
}

// A screenshot with the developer panel open is taken once the panel has drawn.
void RequestScreenshot(const Play& play) {
    engine::Renderer* renderer = play.renderer;
#ifdef TWOFOLD_DEV_PANEL
    if (DevPanel* devUi = play.devUi) {
        const std::string path = play.opt.screenshot;
        devUi->drawn.AddListener([renderer, path, devUi] {
            renderer->SaveScreenshot(path);
            devUi->drawn.RemoveAllListeners();
        });
        return;
    }
#endif
    renderer->RequestScreenshot(play.opt.screenshot);
}

// One frame of the loop; false once the game should stop.
bool RunFrame(Play& play) {
    const app::Options& opt = play.opt;
    app::RunStats& stats = play.stats;
    if (g_stopRequested) return false;
    if (play.frameLimit >= 0 && stats.frames() >= play.frameLimit) return false;
    if (play.bot && play.bot->done()) return false;
    if (opt.shopPage >= 0 && stats.frames() == kShopFrame)
        OpenShop(static_cast<game::Page>(opt.shopPage));
    if (play.renderer && !opt.screenshot.empty() && stats.frames() == play.frameLimit - 1)
        RequestScreenshot(play);
    const int before = engine::Time::frameCount();
    const bool more = play.shell.RunFrame();
    if (engine::Time::frameCount() != before) {
        // The shell presents inside RunFrame: with a window, the first frame is then shown.
        if (stats.frames() == 0) {
            const double ms = app::MsSinceProcessStart();
            stats.SetStartup(ms, opt.platform.headless ? -1 : ms);
        }
        stats.FrameDone();
    }
    return more;
}

void RunLoop(Play& play) {
#ifdef __EMSCRIPTEN__
    // The browser calls the frame on its animation frames. main never returns: its locals
    // live on for the page's life, and a quit (the tab closing) was already told to the scene.
    static Play* browserPlay = &play;
    emscripten_set_main_loop(
        [] {
            if (!RunFrame(*browserPlay)) emscripten_cancel_main_loop();
        },
        0, true);
#endif
    while (RunFrame(play)) {
    }
}

void PrintStats(const app::RunStats& stats) {
    const int best =
        game::GameController::instance ? game::GameController::instance->gameData.highScore : 0;
    std::printf("%s\n", stats.ToJson(best).c_str());
    std::fflush(stdout);
}

bool ScreenshotSaved(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return true;
    std::fprintf(stderr, "twofold: no screenshot was saved to %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::MsSinceProcessStart();  // fixes the start where /proc cannot tell it
    app::Options opt;
    if (const std::optional<int> exitCode = ReadOptions(argc, argv, opt)) return *exitCode;
    // From here on a stop request is only noted: one that comes while the game is still
    // starting ends it after its first frame, the way the game quits.
    InstallStopSignals();
    if (OptionsClash(opt)) return 2;

    const std::string dataDir = SetUpPlatform(opt.platform);
    if (!DataDirUsable(dataDir)) return 1;
    // Two games on one directory would overwrite each other's records; the second one
    // leaves before it touches anything there, the log included.
    const engine::DataDirLock lock(dataDir);
    if (!StartLog(lock, dataDir)) return 1;

    const std::string contentDir = engine::Resources::ContentDir();
    if (!ContentDirUsable(contentDir)) return 1;
    std::shared_ptr<game::GameContent> content;
    std::thread loader = StartLoadingContent(content, contentDir, opt.platform.headless);

    // The scene goes before the shell: its renderer needs the window's context to the end.
    auto scene = std::make_unique<engine::Scene>();
    engine::AppShell shell(*scene, ShellSettingsFor(opt.platform));
    const bool opened = shell.Open();
    if (loader.joinable()) loader.join();
    if (!ReadyToPlay(content, opened, contentDir)) return 1;
    engine::Random::InitState(opt.seedGiven ? opt.seed : ClockSeed());

    engine::Vector2 screen;
    engine::Renderer* renderer = OpenOutputs(*scene, shell, opt.platform, dataDir, screen);
    game::BuildGameScene(*scene, content, dataDir);
    app::Autoplay* bot = AddBot(*scene, opt, screen);
    DevPanel* devUi = AddDevPanel(*scene, shell, renderer, opt.devPanel);
    app::RunStats stats;
    stats.Attach(*game::GameController::instance);
    app::BrowserHooks::Attach(stats);

    Play play{opt, shell, stats, renderer, bot, devUi, FrameLimit(opt)};
    RunLoop(play);
    stats.Stop();

    // However it stopped, the game quits as it would on a phone: the level state is saved.
    shell.Quit();
    if (opt.stats) PrintStats(stats);
    scene.reset();
    if (!opt.screenshot.empty() && !ScreenshotSaved(opt.screenshot)) return 1;
    return 0;
}
