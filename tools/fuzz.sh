#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (only those targets) and runs each for a
# few seconds on its seed corpus, fuzz/corpus/<name without _fuzz>. New inputs go to a scratch
# folder, so the corpus in the tree stays as it is; a crash leaves its input in
# build/fuzz/artifacts/. Usage: tools/fuzz.sh [SECONDS per target, default 5]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-5}"
bash tools/setup.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DTWOFOLD_FUZZ=ON -DTWOFOLD_BUILD_TESTS=OFF -DTWOFOLD_BUILD_BENCH=OFF >/dev/null
targets=()
for src in fuzz/*.cpp; do
  targets+=("$(basename "${src%.cpp}")")
done
cmake --build build/fuzz --target "${targets[@]}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p build/fuzz/artifacts
for t in "${targets[@]}"; do
  corpus="fuzz/corpus/${t%_fuzz}"
  [[ -d "$corpus" ]] || { echo "fuzz: $t has no corpus folder $corpus" >&2; exit 1; }
  mkdir -p "$scratch/$t"
  echo "fuzz: $t for ${seconds} s on $corpus"
  if ! build/fuzz/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t-" "$scratch/$t" "$corpus" \
    >"$scratch/$t.log" 2>&1; then
    tail -n 60 "$scratch/$t.log" >&2
    echo "fuzz: $t failed; its input is in build/fuzz/artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$scratch/$t.log" || true
done
