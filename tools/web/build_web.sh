#!/usr/bin/env bash
# Builds the browser game into build-web/: the native asset pack first (its tools
# run on this machine), the wasm libraries from Debian's sources, then the web preset.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/emscripten_env.sh
jobs="${TUMBLEFORD_WEB_JOBS:-$(nproc)}"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target asset_pack
TUMBLEFORD_WEB_JOBS="$jobs" tools/web/build_wasm_deps.sh build-web
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "browser build ready: build-web/tumbleford.html"
