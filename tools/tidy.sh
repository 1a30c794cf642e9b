#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the C++ files a change touches, against the
# clang preset's compile commands (configured here if need be). The change: files that differ
# from BASE (default HEAD~1, the previous commit of main when CI tests a merge), committed or
# not. Without BASE in the clone (a shallow one) every engine/ and game/ file is checked.
# Usage: tools/tidy.sh [BASE]     tools/tidy.sh --all: every file of the tree
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
base="${1:-HEAD~1}"
db=build/clang
[[ -f "$db/compile_commands.json" ]] || cmake --preset clang >/dev/null
# A file of ours that has compile commands: a .cpp itself, a header through its own .cpp.
ours='^(app|bench|engine|game|tests|tools)/.*\.(cpp|h)$'
files=()
if [[ "$base" == --all ]]; then
  mapfile -t changed < <(git ls-files | grep -E "$ours" || true)
elif git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- | grep -E "$ours" || true)
  echo "tidy: ${#changed[@]} changed C++ file(s) since $(git rev-parse --short "$base")"
else
  echo "tidy: no $base in this clone; checking every engine/ and game/ file"
  mapfile -t changed < <(git ls-files engine game | grep -E "$ours" || true)
fi
for f in "${changed[@]}"; do
  cpp="${f%.*}.cpp"
  [[ -f "$cpp" ]] && grep -qF "\"$PWD/$cpp\"" "$db/compile_commands.json" && files+=("$cpp")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if ((${#files[@]} == 0)); then
  echo "tidy: nothing to check"
  exit 0
fi
echo "tidy: checking ${#files[@]} file(s)"
if ! printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$db" --quiet; then
  echo "tidy: clang-tidy found the problems above" >&2
  exit 1
fi
echo "tidy: clean"
