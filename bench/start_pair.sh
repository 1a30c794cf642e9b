#!/usr/bin/env bash
# The game's windowed start against an empty window's, run in one go, interleaved, N times
# each; prints every figure, the medians and their ratio.
#
#   bash bench/start_pair.sh [N] [BUILD_DIR]     (default 7, build/release)
#
# second start: each program keeps its data directory between runs (the game's program cache,
#               the driver's shader cache warm), after one untimed warming run;
# first start:  a fresh data directory every run and MESA_SHADER_CACHE_DISABLE=true.
# memory:       peak RSS of SHOTS autoplay shots in the window (default 30; 300 take many
#               minutes under a software renderer) against the empty window kept up for as many
#               frames; medians of min(N, 3) runs. START_PAIR_MEMORY=0 skips it.
# Both programs measure from the process's start in /proc to the first presented frame.
# Offscreen SDL video and dummy audio unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
N=${1:-7}
BUILD=${2:-build/release}
GAME=${GAME:-$BUILD/app/twofold/twofold}  # GAME=path times another build of the game
EMPTY=$BUILD/bench/empty_window
for p in "$GAME" "$EMPTY"; do
    [[ -x $p ]] || { echo "start_pair: $p is missing; build $BUILD first" >&2; exit 1; }
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

field() { jq -r "$1"; }
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

game_start() { "$GAME" --frames 1 --stats --data-dir "$1" 2>/dev/null | field .startupMs.firstPresented; }
empty_start() { "$EMPTY" | field .startupMs.firstPresented; }

report() {
    local name=$1 g=$2 e=$3
    local gm em
    gm=$(echo "$g" | median)
    em=$(echo "$e" | median)
    printf '%-13s game %-40s empty %-40s\n' "$name" "$g" "$e"
    printf '%-13s median game %s ms, empty %s ms, ratio %s\n' "" "$gm" "$em" "$(ratio "$gm" "$em")"
}

# Second start.
mkdir -p "$WORK/game" "$WORK/empty"
game_start "$WORK/game" >/dev/null
empty_start "$WORK/empty" >/dev/null
gs="" es=""
for ((i = 0; i < N; ++i)); do
    gs+="$(game_start "$WORK/game") "
    es+="$(empty_start "$WORK/empty") "
done
report "second start" "$gs" "$es"

# First start.
gf="" ef=""
for ((i = 0; i < N; ++i)); do
    d=$(mktemp -d -p "$WORK")
    gf+="$(MESA_SHADER_CACHE_DISABLE=true game_start "$d") "
    ef+="$(MESA_SHADER_CACHE_DISABLE=true empty_start "$d") "
done
report "first start" "$gf" "$ef"

[[ ${START_PAIR_MEMORY:-1} == 1 ]] || exit 0
# Memory: the game's shots against the empty window held for as many frames.
gm="" em=""
for ((i = 0; i < (N < 3 ? N : 3); ++i)); do
    d=$(mktemp -d -p "$WORK")
    out=$("$GAME" --autoplay --seed 1 --shots "${SHOTS:-30}" --stats --data-dir "$d" 2>/dev/null)
    gm+="$(echo "$out" | field .peakRssMb) "
    frames=$(echo "$out" | field .frames)
    em+="$("$EMPTY" --frames "$frames" | field .peakRssMb) "
done
printf '%-13s game %-40s empty %-40s\n' "peak RSS MB" "$gm" "$em"
g=$(echo "$gm" | median) e=$(echo "$em" | median)
printf '%-13s median game %s MB, empty %s MB, ratio %s\n' "" "$g" "$e" "$(ratio "$g" "$e")"
echo "game's last breakdown: $(echo "$out" | jq -c '.memoryMb // empty')"
