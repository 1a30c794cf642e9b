#include "app/twofold/ProcessClock.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

constexpr double kExecGapMs = 1000;

double BootMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The process's start, in milliseconds of CLOCK_BOOTTIME, or a negative number.
double ProcessStartMs() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The command name in parentheses may hold spaces; the fields count from after it.
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    p += 2;  // field 3, the state
    for (int field = 3; field < 22 && *p; ++field) {
        p = std::strchr(p, ' ');
        if (!p) return -1;
        ++p;
    }
    const double ticks = std::strtod(p, nullptr);
    const long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 ? ticks * 1e3 / static_cast<double>(hz) : -1;
}

}  // namespace

double MsSinceProcessStart() {
    static const double start = [] {
        const double s = ProcessStartMs();
        const double now = BootMs();
        // A process that a script exec'd into keeps the script's start time: a second
        // before main means that, and main's own time is the closer figure.
        return s >= 0 && now - s < kExecGapMs ? s : now;
    }();
    return BootMs() - start;
}

double PeakRssMb() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return -1;
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace app
