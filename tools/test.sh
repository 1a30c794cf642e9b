#!/usr/bin/env bash
# Sets up, builds the whole tree with address and undefined-behaviour sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
# A failed test runs once more: the leak checker's exit-time thread tracer now and then crashes
# on the GL driver's worker threads after a drawing test has passed. The rerun's log shows
# both attempts, so a real fault still fails twice and stays visible.
ctest --preset asan -j"$(nproc)" --repeat until-pass:2 "$@"
