#!/usr/bin/env bash
# Builds the game for the browser into build/web/dist: index.html, its loader, the program
# (twofold.js, twofold.wasm.gz) and the data bundles (*.pack.gz), static files any server can
# serve. The dependencies (SDL2, Bullet, FreeType, HarfBuzz, zlib, stb, nlohmann-json) are
# built with emcc from Debian's source packages into build/web-deps/sysroot-KEY, KEY being
# their versions and the recipe (web/deps.sh): a later run rebuilds them only when one changes.
# Needs root or sudo the first time (packages, a deb-src entry for apt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
sudo=""
if [[ "$(id -u)" != 0 ]]; then sudo="sudo"; fi

# Packages.
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == *"install ok installed"* ]] && continue
  # A Node.js from elsewhere brings its own npm, which Debian's package would conflict with.
  [[ "$pkg" == nodejs ]] && command -v node >/dev/null && continue
  [[ "$pkg" == npm ]] && command -v npm >/dev/null && continue
  missing+=("$pkg")
done <web/packages.txt
srclist=/etc/apt/sources.list.d/twofold-web-src.sources
if ((${#missing[@]})) || [[ ! -f "$srclist" ]]; then
  if [[ -n "$sudo" ]] && ! command -v sudo >/dev/null; then
    echo "web: run as root once (packages: ${missing[*]:-none}; apt source entry $srclist)" >&2
    exit 1
  fi
  # Debian's source packages, for the dependencies: the main suite is enough.
  if [[ ! -f "$srclist" ]]; then
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      $sudo tee "$srclist" >/dev/null
  fi
  echo "web: installing ${missing[*]:-nothing}; reading the source index"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  if ((${#missing[@]})); then $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; fi
fi
# emcc's optimiser loads Debian's acorn from there.
export NODE_PATH=/usr/share/nodejs

# Sources: the newest version apt knows of each; one that cannot be fetched (a security
# update whose source is gone) falls back to the next older one.
src="build/web-deps/src"
mkdir -p "$src"
versions=""
for pkg in libsdl2 bullet freetype harfbuzz zlib libstb nlohmann-json3; do
  got=""
  for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -Vr | uniq); do
    base="${v#*:}"
    if [[ -f "$src/${pkg}_${base}.dsc" ]] ||
      (cd "$src" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1); then
      got="$v"
      break
    fi
  done
  [[ -n "$got" ]] || { echo "web: no source of $pkg could be fetched" >&2; exit 1; }
  # Older downloads of the package are not needed any more.
  for f in "$src/${pkg}"_*.dsc; do [[ "$f" == "$src/${pkg}_${got#*:}.dsc" ]] || rm -f "$f"; done
  versions+="$pkg=$got "
done
key="$( (echo "$versions"; cat web/deps.sh; emcc --version | head -1) | sha256sum | cut -c1-16)"
sysroot="$root/build/web-deps/sysroot-$key"
# Its pkg-config files name the folder it was built in: a checkout moved elsewhere builds anew.
stamp="$versions@$sysroot"
if [[ ! -f "$sysroot/.done" || "$(cat "$sysroot/.done")" != "$stamp" ]]; then
  echo "web: building the dependencies ($versions)"
  rm -rf "$sysroot"
  bash web/deps.sh "$src" "$sysroot"
  echo "$stamp" >"$sysroot/.done"
fi

# The game.
export TWOFOLD_WEB_SYSROOT="$sysroot"
# A new sysroot, or this one in another place, invalidates every library path the last
# configure found.
cache="build/web/CMakeCache.txt"
if [[ -f "$cache" ]] && grep -o "/[^][;= \"]*/build/web-deps/sysroot-[^]/;[]*" "$cache" | grep -qvxF "$sysroot"; then
  rm -rf "$cache" build/web/CMakeFiles
fi
cmake --preset web -DTWOFOLD_WEB_SYSROOT="$sysroot" >/dev/null
cmake --build --preset web --target twofold -j"${CMAKE_BUILD_PARALLEL_LEVEL:-6}"

# The page: the program and its wasm compressed (the loader inflates them, so no server
# setting is needed); content/ made smaller for it (web/webcontent.py: sounds as Ogg Vorbis,
# the shop's pictures quantised, fonts cut to the characters the tables use) in two bundles,
# what the first frame needs and the shop's pictures, fetched after it; the icons, the
# manifest and the service worker (web/page.py names the files after their contents).
dist="build/web/dist"
stage="build/web/stage"
rm -rf "$dist"
mkdir -p "$dist/icons"
for f in twofold.js twofold.wasm; do gzip -9 -n -c "build/web/app/twofold/$f" >"$dist/$f.gz"; done
# Debian's python: pngquant, oggenc, pyftsubset and PIL are its packages.
/usr/bin/python3 web/webcontent.py content /usr/share/fonts/truetype "$stage" build/web/convert-cache
python3 web/pack.py "$dist/game.pack.gz" "=$stage/first"
python3 web/pack.py "$dist/shop.pack.gz" "=$stage/shop"
cp packaging/icons/twofold-*.png "$dist/icons/"
/usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).save(sys.argv[2], sizes=[(16, 16), (32, 32), (48, 48)])' \
  packaging/icons/twofold-256.png "$dist/favicon.ico"
cp web/manifest.webmanifest "$dist/"
/usr/bin/python3 web/page.py "$dist" web
echo "web: $dist"
(cd "$dist" && find . -type f -printf '%s\t%P\n' | sort -k2)
