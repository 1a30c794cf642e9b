#!/usr/bin/env bash
# Sets up, builds the whole tree and runs every test: with address and undefined-behaviour
# sanitizers by default, or as another preset says (`--preset release`: what players get).
# Further arguments go to ctest. Usage: tools/test.sh [--preset NAME] [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=asan
if [[ "${1:-}" == "--preset" ]]; then
  preset="${2:?--preset needs a name}"
  shift 2
fi
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The test presets keep the GL driver from starting worker threads (LP_NUM_THREADS=0, no shader
# cache thread). A failed test fails the run, with one exception outside our code: the leak
# checker's exit-time thread tracer crashing ("Tracer caught signal 11"). A test whose log shows
# that runs once more, named here, and must pass then.
tracer_crash='Tracer caught signal'
if ctest --preset "$preset" -j"$(nproc)" "$@"; then exit 0; fi
tmp="build/$preset/Testing/Temporary"
[[ -f "$tmp/LastTestsFailed.log" ]] || exit 1
again=()
while IFS= read -r line; do
  name="${line#*:}"
  # The test's block in ctest's log: from its "Test: NAME" line to the "end time" of NAME.
  if awk -v n="$name" -v sig="$tracer_crash" '
      $0 ~ /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, "Test: ") + 6) == n { inside = 1 }
      inside && index($0, sig) { found = 1 }
      inside && index($0, "\"" n "\" end time:") == 1 { inside = 0 }
      END { exit found ? 0 : 1 }' "$tmp/LastTest.log"; then
    again+=("$name")
  else
    echo "test.sh: $name failed" >&2
    exit 1
  fi
done <"$tmp/LastTestsFailed.log"
((${#again[@]})) || exit 1
pattern=""
for name in "${again[@]}"; do
  echo "test.sh: $name: the leak checker's tracer crashed at exit; running it once more" >&2
  pattern+="${pattern:+|}$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$name")"
done
ctest --preset "$preset" -j"$(nproc)" -R "^($pattern)\$"
