// twofold: the game. Opens the window and plays, or runs headless with fixed frames; a bot
// can play (--autoplay) and the run can be summed up as JSON (--stats).
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/twofold/Autoplay.h"
#include "app/twofold/BrowserHooks.h"
#include "app/twofold/Options.h"
#include "app/twofold/ProcessClock.h"
#include "app/twofold/RunStats.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LanguageTable.h"
#include "game/scene/GameContent.h"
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

}  // namespace

int main(int argc, char** argv) {
    app::MsSinceProcessStart();  // fixes the start where /proc cannot tell it
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "twofold: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // From here on a stop request is only noted: one that comes while the game is still
    // starting ends it after its first frame, the way the game quits.
    InstallStopSignals();
    const bool headless = opt.platform.headless;
    if (headless && !opt.screenshot.empty()) {
        std::fprintf(stderr, "twofold: --screenshot needs a window; drop --headless\n");
        return 2;
    }

    engine::ApplyLaunchOptions(opt.platform);
    FeedDeviceLanguage(opt.platform.language);
    const std::string dataDir = engine::Storage::DataDir();
    // Two games on one directory would overwrite each other's records; the second one
    // leaves before it touches anything there, the log included.
    const engine::DataDirLock lock(dataDir);
    if (lock.state() == engine::DataDirLock::State::Busy) {
        std::fprintf(stderr,
                     "twofold: the game is already running with the data directory %s; "
                     "quit it first or pick another --data-dir\n",
                     dataDir.c_str());
        return 1;
    }
    RotateLog(dataDir + "/twofold.log");
    if (!engine::Log::SetFile(dataDir + "/twofold.log"))
        engine::Log::Warning("twofold: cannot write the log file in " + dataDir);
    if (lock.state() == engine::DataDirLock::State::NoLock)
        engine::Log::Warning("twofold: running without the data directory's lock: " +
                             lock.reason());

    const std::string contentDir = engine::Resources::ContentDir();
    if (const std::string why = engine::Resources::CheckContentDir(); !why.empty()) {
        std::fprintf(stderr, "twofold: %s\n", why.c_str());
        return 1;
    }
    engine::Log::Info("twofold: content from " + contentDir);
    // With a window, the content and the fonts load while the window and its GL context open,
    // the longest wait of the start. Headless there is no such wait, and no text is drawn.
    std::shared_ptr<game::GameContent> content;
    auto load = [&content, &contentDir, headless] {
        content = game::LoadGameContent(contentDir);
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

    engine::ShellSettings shellSettings;
    shellSettings.headless = headless;
    shellSettings.pauseOnFocusLoss = !opt.Scripted();
    shellSettings.window.width = opt.platform.windowWidth;
    shellSettings.window.height = opt.platform.windowHeight;
    // The scene goes before the shell: its renderer needs the window's context to the end.
    auto scene = std::make_unique<engine::Scene>();
    engine::AppShell shell(*scene, shellSettings);
    const bool opened = shell.Open();
    if (loader.joinable()) loader.join();
    if (!content) {
        std::fprintf(stderr, "twofold: no playable content in %s\n", contentDir.c_str());
        return 1;
    }
    if (!opened) {
        std::fprintf(stderr, "twofold: no window could be opened (see the log); try --headless\n");
        return 1;
    }
    engine::Random::InitState(opt.seedGiven ? opt.seed : ClockSeed());

    engine::Renderer* renderer = nullptr;
    engine::Vector2 screen{static_cast<float>(opt.platform.windowWidth),
                           static_cast<float>(opt.platform.windowHeight)};
    if (!headless) {
        renderer = &scene->AddSystem<engine::Renderer>(
            *shell.window(), engine::Renderer::kDefaultSamples, dataDir + "/programs");
        renderer->SetPresent(false);  // the shell presents, once per frame
        auto& audio = scene->AddSystem<engine::AudioSystem>(true);
        shell.pauseChanged.AddListener([&audio](bool paused) { audio.SetPaused(paused); });
        // Controls are hit-tested and drawn in the window's pixels.
        engine::UiSystem::For(*scene).AttachWindow(shell.window());
        int w = 0, h = 0;
        shell.window()->DrawableSize(w, h);
        screen = {static_cast<float>(w), static_cast<float>(h)};
    }

    // Headless, the screen the bot's pointer works in.
    if (headless) engine::UiSystem::For(*scene).SetScreenSize(screen);
    game::BuildGameScene(*scene, content, dataDir);
    // The bot cannot touch an advertisement: they play out by themselves.
    if (opt.autoplay && game::IntegrationSubsystem::Instance)
        game::IntegrationSubsystem::Instance->interactiveAds = false;
    app::Autoplay* bot = nullptr;
    if (opt.autoplay) {
        bot = &scene->CreateObject("Autoplay").AddComponent<app::Autoplay>(screen);
        bot->SetShotLimit(opt.shots);
    }
    // The developer panel draws last, over everything; a screenshot with it open is taken
    // once it has drawn.
    bool screenshotAfterPanel = false;
#ifdef TWOFOLD_DEV_PANEL
    engine::DebugUi* devUi = nullptr;
    if (renderer) {
        game::DebugPanel::Readouts readouts;
        readouts.drawCalls = [renderer] { return renderer->stats().drawCalls; };
        readouts.allocationCount = []() -> int64_t {
            return engine::AllocationCounter::IsCounting()
                       ? static_cast<int64_t>(engine::AllocationCounter::Count())
                       : -1;
        };
        devUi = &game::AddDebugPanel(*scene, *shell.window(), std::move(readouts));
        shell.SetEventFilter([devUi](const SDL_Event& e) { return devUi->HandleEvent(e); });
        devUi->SetVisible(opt.devPanel);
        screenshotAfterPanel = true;
    }
#endif
    app::RunStats stats;
    stats.Attach(*game::GameController::instance);
    app::BrowserHooks::Attach(stats);

    int frameLimit = opt.frames;
    if (!opt.screenshot.empty() && frameLimit <= 0) frameLimit = kScreenshotFrames;
    // One frame of the loop; false once the game should stop.
    auto step = [&]() -> bool {
        if (g_stopRequested) return false;
        if (frameLimit >= 0 && stats.frames() >= frameLimit) return false;
        if (bot && bot->done()) return false;
        if (opt.shopPage >= 0 && stats.frames() == kShopFrame)
            OpenShop(static_cast<game::Page>(opt.shopPage));
        if (renderer && !opt.screenshot.empty() && stats.frames() == frameLimit - 1) {
#ifdef TWOFOLD_DEV_PANEL
            if (screenshotAfterPanel) {
                const std::string path = opt.screenshot;
                devUi->drawn.AddListener([renderer, path, devUi] {
                    renderer->SaveScreenshot(path);
                    devUi->drawn.RemoveAllListeners();
                });
            }
#endif
            if (!screenshotAfterPanel) renderer->RequestScreenshot(opt.screenshot);
        }
        const int before = engine::Time::frameCount();
        const bool more = shell.RunFrame();
        if (engine::Time::frameCount() != before) {
            // The shell presents inside RunFrame: with a window, the first frame is then shown.
            if (stats.frames() == 0) {
                const double ms = app::MsSinceProcessStart();
                stats.SetStartup(ms, headless ? -1 : ms);
            }
            stats.FrameDone();
        }
        return more;
    };
#ifdef __EMSCRIPTEN__
    // The browser calls the frame on its animation frames. main never returns: its locals
    // live on for the page's life, and a quit (the tab closing) was already told to the scene.
    static std::function<bool()> browserStep = step;
    emscripten_set_main_loop(
        [] {
            if (!browserStep()) emscripten_cancel_main_loop();
        },
        0, true);
#endif
    while (step()) {
    }
    stats.Stop();

    // However it stopped, the game quits as it would on a phone: the level state is saved.
    shell.Quit();
    if (opt.stats) {
        const int best =
            game::GameController::instance ? game::GameController::instance->gameData.highScore : 0;
        std::printf("%s\n", stats.ToJson(best).c_str());
        std::fflush(stdout);
    }
    scene.reset();

    if (!opt.screenshot.empty()) {
        std::error_code ec;
        if (!fs::is_regular_file(opt.screenshot, ec)) {
            std::fprintf(stderr, "twofold: no screenshot was saved to %s\n",
                         opt.screenshot.c_str());
            return 1;
        }
    }
    return 0;
}
