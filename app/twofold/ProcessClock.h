#pragma once

namespace app {

// Milliseconds since the kernel started this process (its start time in /proc/self/stat, in
// clock ticks of 1/100 s here, so a figure may read up to one tick high, never low). Without
// /proc, or when the kernel's start lies more than a second before the first call (a script
// exec'd into the game), since that first call, made at the top of main.
double MsSinceProcessStart();

// The most memory this process has held resident, in MiB.
double PeakRssMb();

}  // namespace app
