/*
 * Starts the metrics and attribution back ends when their launcher components awake and passes
 * application pauses on to them, and for metrics the quit as well. The metrics launcher activates
 * the back end first and resumes the session after; in between it installs a terminate handler
 * that reports an uncaught exception before the process ends.
 */
#include "game/integration/SdkLaunchers.h"

#include <exception>

#include "game/integration/AttributionSdk.h"
#include "game/integration/MetricsSdk.h"

namespace game {

namespace {

std::terminate_handler g_previousTerminate = nullptr;
bool g_terminateHooked = false;

// An exception nobody caught ends the process; the metrics back end hears of it first.
[[noreturn]] void ReportUncaughtException() {
    if (std::exception_ptr e = std::current_exception(); e && MetricsSdk::Instance) {
        std::string message = "unknown exception";
        try {
            // Rethrowing is the way to reach the exception's type; anything not derived from
            // std::exception keeps the text set above.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            message = ex.what();
        } catch (...) {
        }
        MetricsSdk::Instance->ReportError(message, "");
    }
    // The abort below covers having no earlier handler, or one that returns.
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void MetricsLauncher::Awake() {
    MetricsSdk* sdk = MetricsSdk::Instance;
    // A second launcher fails Activate and removes itself, so only the first one hooks the handler
    // and resumes the session.
    if (!sdk || !sdk->Activate(apiKey, sessionTimeoutSec)) {
        engine::Destroy(this);
        return;
    }
    // Hooking twice would store this handler as its own predecessor, and it would then call itself
    // without end.
    if (!g_terminateHooked) {
        g_terminateHooked = true;
        g_previousTerminate = std::set_terminate(ReportUncaughtException);
    }
    sdk->ResumeSession();
}

void MetricsLauncher::OnApplicationPause(bool paused) {
    if (!MetricsSdk::Instance) return;
    if (paused)
        MetricsSdk::Instance->PauseSession();
    else
        MetricsSdk::Instance->ResumeSession();
}

void MetricsLauncher::OnApplicationQuit() {
    if (MetricsSdk::Instance) MetricsSdk::Instance->PauseSession();
}

void AttributionLauncher::Awake() {
    AttributionSdk* sdk = AttributionSdk::Instance;
    if (!sdk) return;
    sdk->Init(devKey, appId, getConversionData);
    sdk->StartSdk();
}

void AttributionLauncher::OnApplicationPause(bool paused) {
    if (AttributionSdk::Instance) AttributionSdk::Instance->OnApplicationPause(paused);
}

}  // namespace game
