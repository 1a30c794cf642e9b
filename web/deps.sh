#!/usr/bin/env bash
# Builds the browser build's dependencies with emcc from Debian's source packages into a
# sysroot (include/, lib/, lib/pkgconfig/, lib/cmake/). Called by tools/web.sh, which caches
# the result under a key made of the source versions and this file.
#   web/deps.sh SRC_DIR SYSROOT
# SRC_DIR holds the downloaded source packages (*.dsc and their tarballs).
set -euo pipefail
src="$(realpath "$1")"
sys="$(realpath -m "$2")"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-6}"
work="$sys.work"
rm -rf "$sys" "$work"
mkdir -p "$sys/include" "$sys/lib/pkgconfig" "$work"

# Unpacks a source package (Debian's patches applied) and prints its folder.
unpack() {
  local dsc
  dsc="$(ls "$src/$1"_*.dsc | head -1)"
  (cd "$work" && dpkg-source --no-check -x "$dsc" "$1" >/dev/null)
  echo "$work/$1"
}

cmake_build() {
  local dir="$1"
  shift
  emcmake cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sys" -DCMAKE_PREFIX_PATH="$sys" -DCMAKE_FIND_ROOT_PATH="$sys" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/_configure.log"
  cmake --build "$dir/_build" -j"$jobs" >"$dir/_build.log"
  cmake --install "$dir/_build" >"$dir/_install.log"
}

echo "web deps: zlib"
d="$(unpack zlib)"
# Debian's tarball drops the Windows files its CMake list names: compiled by hand instead.
(set -e; cd "$d"; for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
  inffast inflate inftrees trees uncompr zutil; do emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c.c" -o "$c.o"; done
  emar rcs "$sys/lib/libz.a" ./*.o; cp zlib.h zconf.h "$sys/include/")
cat >"$sys/lib/pkgconfig/zlib.pc" <<PC
prefix=$sys
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
PC

echo "web deps: freetype"
d="$(unpack freetype)"
cmake_build "$d" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON

echo "web deps: harfbuzz"
d="$(unpack harfbuzz)"
cmake_build "$d" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF

echo "web deps: bullet"
d="$(unpack bullet)"
cmake_build "$d" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF

echo "web deps: SDL2"
d="$(unpack libsdl2)"
cmake_build "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF

# stb is header-only: the decoders the engine uses are compiled once into libstb.a, as
# Debian's libstb does natively.
echo "web deps: stb"
d="$(unpack libstb)"
mkdir -p "$sys/include/stb"
cp "$d"/stb_*.h "$sys/include/stb/"
cp "$d/stb_vorbis.c" "$sys/include/stb/stb_vorbis.h"
cat >"$work/stb.c" <<'C'
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#include "stb_vorbis.c"
C
emcc -O2 -I"$d" -c "$work/stb.c" -o "$work/stb.o"
emar rcs "$sys/lib/libstb.a" "$work/stb.o"
cat >"$sys/lib/pkgconfig/stb.pc" <<PC
prefix=$sys
Name: stb
Description: single-file image and audio libraries
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
PC

echo "web deps: nlohmann-json"
d="$(unpack nlohmann-json3)"
cp -r "$d/single_include/nlohmann" "$sys/include/"

rm -rf "$work"
