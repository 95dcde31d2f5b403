#!/usr/bin/env bash
# Builds zlib, libpng, FreeType and pugixml for WebAssembly from Debian's source
# packages, into <build dir>/deps/install. emscripten's own ports would download at
# build time; these come from the Debian archive only. The deb-src entry lives in a
# private apt configuration under the build folder, so the machine's apt setup is
# never touched. A library already built is kept (its stamp file says so).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/emscripten_env.sh"
build_dir="${1:?usage: build_wasm_deps.sh <build folder>}"
mkdir -p "$build_dir"
deps="$(cd "$build_dir" && pwd)/deps"
install="$deps/install"
apt_dir="$deps/apt"
mkdir -p "$deps/src" "$install" "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/cache/archives/partial"

packages=(zlib libpng1.6 freetype pugixml)
all_built=1
for package in "${packages[@]}"; do [ -f "$deps/$package.stamp" ] || all_built=0; done
if [ $all_built -eq 1 ]; then exit 0; fi

# The source entry mirrors the machine's own binary archive (same mirror and suite).
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat > "$apt_dir/sources.list" <<SOURCES
deb-src http://deb.debian.org/debian $suite main
SOURCES
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
# As root apt would hand the download to its own user, who cannot write into this build folder.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o "APT::Sandbox::User=root")
if [ ! -f "$apt_dir/updated.stamp" ]; then
  apt-get "${apt_options[@]}" update
  touch "$apt_dir/updated.stamp"
fi

# Unpacks a source package once; prints its folder.
unpacked() {
  local package="$1"
  local folder
  folder="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -1)"
  if [ -z "$folder" ]; then
    (cd "$deps/src" && apt-get "${apt_options[@]}" source --download-only "$package" >&2 &&
      dpkg-source --no-check -x "$(ls "$package"_*.dsc | head -1)" >&2)
    folder="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -1)"
  fi
  echo "$folder"
}

jobs="${TUMBLEFORD_WEB_JOBS:-$(nproc)}"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" -DCMAKE_PREFIX_PATH="$install"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

build() {
  local package="$1"; shift
  [ -f "$deps/$package.stamp" ] && return 0
  local source
  source="$(unpacked "$package")"
  echo "=== building $package for wasm from $(basename "$source")"
  rm -rf "$deps/build-$package"
  emcmake cmake -S "$source" -B "$deps/build-$package" "${common[@]}" "$@" >/dev/null
  cmake --build "$deps/build-$package" -j "$jobs" >/dev/null
  cmake --install "$deps/build-$package" >/dev/null
  touch "$deps/$package.stamp"
}

# zlib's own CMake file wants Windows resources Debian's source leaves out: its configure script instead.
build_zlib() {
  [ -f "$deps/zlib.stamp" ] && return 0
  local source
  source="$(unpacked zlib)"
  echo "=== building zlib for wasm from $(basename "$source")"
  rm -rf "$deps/build-zlib"
  cp -r "$source" "$deps/build-zlib"
  (cd "$deps/build-zlib" && emconfigure ./configure --static --prefix="$install" >/dev/null &&
    emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
  touch "$deps/zlib.stamp"
}

build_zlib
build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_LIBRARY="$install/lib/libz.a" -DZLIB_INCLUDE_DIR="$install/include" -Dld-version-script=OFF
build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$install/lib/libz.a" -DZLIB_INCLUDE_DIR="$install/include"
build pugixml -DPUGIXML_BUILD_TESTS=OFF
echo "wasm libraries ready in $install"
