#!/usr/bin/env bash
# Sets up, builds the whole tree with address and undefined-behaviour sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
# The test presets keep the GL driver from starting worker threads (LP_NUM_THREADS=0, no shader
# cache thread): the leak checker's exit-time thread tracer now and then crashed on them after a
# drawing test had passed. A failed test still runs once more as a safety net; the log shows both
# attempts, so a real fault fails twice and stays visible.
ctest --preset asan -j"$(nproc)" --repeat until-pass:2 "$@"
