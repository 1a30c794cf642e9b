#!/usr/bin/env bash
# Checks the include rules that keep the code's shape (README, Layout):
#  - outside engine/ (game/, app/, bench/, fuzz/, tests/ except tests/engine) every engine
#    include names a module's public header, engine/<module>/<Module>.h;
#  - an engine module's own headers never include detail/ headers, and no one reaches into
#    another module's detail/;
#  - engine/ never includes game/;
#  - a game folder includes only itself and the folders game/CMakeLists.txt lets its library use;
#  - game/ui and game/shop write no field of a save record: each record has one writer, the
#    controller that owns it, and the windows call its intents.
# Prints each offending line and exits 1 if there is one. Needs only bash, grep and awk.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The allowed dependencies of the game's folders: the DEPENDS lists of the
# twofold_game_library lines in game/CMakeLists.txt, closed over what each builds on.
declare -A DIRECT=()
while read -r folder deps; do
    DIRECT[$folder]=$deps
done < <(awk '/^[[:space:]]*twofold_game_library\([a-z]+/ {
        line = $0; sub(/^[^(]*\(/, "", line); sub(/\).*$/, "", line); sub(/EXCLUDE.*$/, "", line)
        n = split(line, w, /[[:space:]]+/); deps = ""
        for (i = 2; i <= n; ++i) if (w[i] != "DEPENDS" && w[i] != "") deps = deps " " w[i]
        print w[1] deps }' game/CMakeLists.txt)
declare -A ALLOWED=()
closure() {
    local folder=$1 dep out=""
    for dep in ${DIRECT[$folder]}; do
        out+=" $dep $(closure "$dep")"
    done
    echo "$out"
}
for folder in "${!DIRECT[@]}"; do
    ALLOWED[$folder]=$(closure "$folder" | tr -s ' ' '\n' | sort -u | tr '\n' ' ')
done
((${#ALLOWED[@]} > 0)) || { echo "check-deps: no twofold_game_library lines in game/CMakeLists.txt" >&2; exit 1; }

failures=0
fail() {
    echo "check-deps: $1" >&2
    failures=$((failures + 1))
}

# file:line:include-path for every quoted include of `prefix` in the given trees.
includes() {
    local prefix=$1
    shift
    grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$prefix" "$@" 2>/dev/null |
        awk -F: '{ p = $0; sub(/^[^"]*"/, "", p); sub(/".*$/, "", p); print $1 ":" $2 ":" p }' || true
}

# The public header of an engine module: engine/core -> engine/core/Core.h.
public_header() {
    local module=$1
    echo "engine/$module/${module^}.h"
}

# 1. Outside the engine only public headers.
outside=(game app bench fuzz)
for dir in tests/*/; do
    [[ $dir == tests/engine/ ]] || outside+=("${dir%/}")
done
while IFS=: read -r file line path; do
    [[ -n $file ]] || continue
    module=${path#engine/}
    module=${module%%/*}
    want=$(public_header "$module")
    [[ $path == "$want" ]] ||
        fail "$file:$line includes $path; outside the engine include only $want"
done < <(includes engine/ "${outside[@]}")

# 2. Engine headers and detail/.
while IFS=: read -r file line path; do
    [[ -n $file ]] || continue
    own=${file#engine/}
    own=${own%%/*}
    target=${path#engine/}
    target=${target%%/*}
    if [[ $own != "$target" ]]; then
        fail "$file:$line includes $path: detail/ belongs to its own module"
    elif [[ $file != */detail/* && $file == *.h ]]; then
        fail "$file:$line: a public header of $own includes $path; keep detail/ out of headers outside detail/"
    fi
done < <(includes 'engine/[a-z]+/detail/' engine)

# 3. The engine knows nothing of the game.
while IFS=: read -r file line path; do
    [[ -n $file ]] || continue
    fail "$file:$line includes $path: engine/ must not include game/"
done < <(includes game/ engine)

# 4. The graph of game libraries: one folder of game/ each.
subsystem_of() {
    local path=${1#game/}
    echo "${path%%/*}"
}
while IFS=: read -r file line path; do
    [[ -n $file ]] || continue
    from=$(subsystem_of "$file")
    to=$(subsystem_of "$path")
    [[ $from == "$to" ]] && continue
    if [[ -z ${ALLOWED[$from]+set} ]]; then
        fail "$file: game/${file#game/} is in no known subsystem; add a twofold_game_library line for its folder to game/CMakeLists.txt"
        continue
    fi
    if [[ -z ${ALLOWED[$to]+set} ]]; then
        fail "$file:$line includes $path, which is in no known subsystem"
        continue
    fi
    [[ " ${ALLOWED[$from]} " == *" $to "* ]] ||
        fail "$file:$line includes $path: $from may use only: ${ALLOWED[$from]:-the engine}"
done < <(includes game/ game)

# 5. The windows and the shop write no record field. GameController owns GameData and
# AnalyticsData, ShopController ShopData, the level controller LevelData. Caught, outside
# comments: an assignment, compound assignment or increment of a field of gameData,
# analyticsData or levelData; the accessors that hand out a record's live collections; and a
# writable reference or pointer to a record (`GameData&`, `auto& d = gc->gameData;`). The
# shop controller may hold its own record.
while IFS=: read -r file line what; do
    [[ -n $file ]] || continue
    fail "$file:$line $what; the controller that owns the record writes it: call its intent"
done < <(find game/ui game/shop -name '*.h' -o -name '*.cpp' | sort | xargs awk '
    BEGIN {
        rec = "(gameData|analyticsData|levelData)[[:space:]]*\\.[[:space:]]*[A-Za-z_][A-Za-z0-9_]*"
        assign = rec "([[:space:]]*\\[[^]]*\\])?[[:space:]]*([-+*/%&|^]|<<|>>)?=([^=]|$)"
        incr = rec "[[:space:]]*(\\+\\+|--)"
        preincr = "(\\+\\+|--)[[:space:]]*([A-Za-z_][A-Za-z0-9_]*[[:space:]]*(->|\\.)[[:space:]]*)*(gameData|analyticsData|levelData)[[:space:]]*\\."
        live = "(achievedNumbers|adsWatched)[[:space:]]*\\(\\)"
        shopLive = "(SelectedItems|BoughtItems|ItemAdsWatched)[[:space:]]*\\(\\)"
        types = "(GameData|AnalyticsData|LevelData|ShopData)"
        handle = "(^|[^A-Za-z0-9_:])" types "[[:space:]]*[&*]"
        bound = "auto[[:space:]]*[&*]+[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[^;]*(gameData|analyticsData|levelData|data[[:space:]]*\\(\\))[[:space:]]*;"
    }
    {
        code = $0
        sub(/\/\/.*$/, "", code)
        owner = FILENAME ~ /\/ShopController\.(h|cpp)$/
        what = ""
        if (code ~ assign || code ~ incr || code ~ preincr) what = "assigns a record field"
        else if (code ~ live || (!owner && code ~ shopLive)) what = "takes a record'"'"'s live collection"
        else {
            c = code
            gsub("const[[:space:]]+" types "[[:space:]]*[&*]", "", c)
            gsub("const[[:space:]]+auto[[:space:]]*[&*]+", "", c)
            if (owner) gsub("ShopData[[:space:]]*[&*]", "", c)
            if (c ~ handle || c ~ bound) what = "holds a writable reference to a record"
        }
        if (what == "") next
        sub(/^[[:space:]]+/, "", code)
        sub(/[[:space:]]+$/, "", code)
        print FILENAME ":" FNR ":" what " (" code ")"
    }')

if ((failures > 0)); then
    echo "check-deps: $failures line(s) break the layout rules (README, Layout)" >&2
    exit 1
fi
echo "check-deps: includes follow the layout rules; the windows and the shop write no record"
