#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build with emscripten from
# Debian's source packages (the same versions as the desktop's), into a cache
# that survives fresh clones. Each library is built once per version and
# settings; a stamp file marks a finished install.
# Usage: build-libs.sh CACHE_DIR   (prints nothing when everything is cached)
set -euo pipefail
shopt -s inherit_errexit
cache=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix="$cache/prefix"
src="$cache/src"
work="$cache/work"
mkdir -p "$prefix" "$src" "$work"
export NODE_PATH=/usr/share/nodejs
jobs=${STONEWALL_WEB_JOBS:-6}

# Source package versions, as the desktop build's Debian packages.
declare -A versions=(
  [libsdl2]=2.26.5+dfsg-1
  [libsdl2-mixer]=2.6.2+dfsg-2
  [bullet]=3.24+dfsg-2
  [sqlite3]=3.40.1-2+deb12u2
  [imgui]=1.86+ds-1
  [googletest]=1.12.1-0.2
  [zlib]=1:1.2.13.dfsg-1
  [libpng1.6]=1.6.39-2+deb12u5
)
# Raise when a library's build settings below change: its stamp then no longer matches.
settings_version=1
cflags="-O2"

stamp() { echo "$prefix/.$1-${versions[$1]}-s$settings_version"; }

unpack() {
  local package=$1 dir="$work/$1"
  local dsc="$src/${package}_${versions[$package]#*:}.dsc"
  [[ -f "$dsc" ]] || "$here/fetch-sources.sh" "$src" "$package=${versions[$package]}"
  rm -rf "$dir"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

build_sdl2() {
  local dir
  dir=$(unpack libsdl2)
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DCMAKE_C_FLAGS="$cflags" >/dev/null
  cmake --build "$dir/build" -j"$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

build_sdl2_mixer() {
  local dir
  dir=$(unpack libsdl2-mixer)
  # WAV only: every sound of the game is a WAV file.
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DCMAKE_C_FLAGS="$cflags" >/dev/null
  cmake --build "$dir/build" -j"$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

build_bullet() {
  local dir
  dir=$(unpack bullet)
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF \
    -DCMAKE_CXX_FLAGS="$cflags -fwasm-exceptions" -DCMAKE_C_FLAGS="$cflags" >/dev/null
  cmake --build "$dir/build" -j"$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$dir/build" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_sqlite3() {
  local dir
  dir=$(unpack sqlite3)
  mkdir -p "$dir/build"
  # The amalgamation: one C file.
  (cd "$dir/build" && ../configure --quiet >/dev/null && make -s sqlite3.c >/dev/null)
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$dir/build/sqlite3.c" -o "$dir/build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/build/sqlite3.o"
  cp "$dir/build/sqlite3.h" "$prefix/include/"
}

build_imgui() {
  local dir
  dir=$(unpack imgui)
  mkdir -p "$prefix/include/imgui/backends" "$dir/build"
  local objects=()
  for file in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ $cflags -fwasm-exceptions -std=c++17 -I"$dir" -I"$prefix/include/SDL2" -c "$dir/$file.cpp" \
      -o "$dir/build/$(basename $file).o"
    objects+=("$dir/build/$(basename $file).o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$dir"/*.h "$prefix/include/imgui/"
  cp "$dir"/backends/imgui_impl_sdl.h "$dir"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}

build_zlib() {
  local dir
  dir=$(unpack zlib)
  mkdir -p "$dir/build"
  # What zlib's configure would write: the header as shipped.
  cp "$dir/zconf.h.in" "$dir/zconf.h"
  local objects=()
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
              uncompr zutil; do
    emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$file.c" -o "$dir/build/$file.o"
    objects+=("$dir/build/$file.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

build_libpng() {
  local dir
  dir=$(unpack libpng1.6)
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_ARM_NEON=off \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DCMAKE_C_FLAGS="$cflags" >/dev/null
  cmake --build "$dir/build" -j"$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

# For the navigation tests that run under node.
build_googletest() {
  local dir
  dir=$(unpack googletest)
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS="$cflags -fwasm-exceptions" >/dev/null
  cmake --build "$dir/build" -j"$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

build() {
  local package=$1 step=$2
  [[ -f "$(stamp "$package")" ]] && return 0
  echo "build-web: building $package ${versions[$package]} with emscripten (once; cached in $cache)" >&2
  "$step"
  touch "$(stamp "$package")"
}

build libsdl2 build_sdl2
build libsdl2-mixer build_sdl2_mixer
build bullet build_bullet
build sqlite3 build_sqlite3
build imgui build_imgui
build googletest build_googletest
build zlib build_zlib
build libpng1.6 build_libpng
