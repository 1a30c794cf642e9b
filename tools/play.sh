#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to twofold.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target twofold
exec ./build/release/app/twofold/twofold "$@"
