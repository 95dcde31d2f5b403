#!/usr/bin/env bash
# The browser test as CTest runs it: puppeteer-core from the npm registry at the
# version pinned in package-lock.json (installed once into the build folder, no
# browser download), Debian's chromium, the web build in build-web/.
# Exits 77 (skipped) when the web build or chromium is missing, unless
# TUMBLEFORD_WEB_REQUIRED is set, as ./test does.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build_dir="${1:?usage: run_browser_test.sh <native build folder>}"
web_dir="$source_dir/build-web"

missing=""
[ -f "$web_dir/tumbleford.html" ] || missing="the web build (tools/web/build_web.sh)"
command -v chromium >/dev/null || missing="${missing:+$missing and }chromium (Debian package chromium)"
if [ -n "$missing" ]; then
  echo "browser test: needs $missing"
  [ -n "${TUMBLEFORD_WEB_REQUIRED:-}" ] && exit 1
  exit 77
fi

modules="$build_dir/browser-test"
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  # --ignore-scripts: no install step may fetch a browser.
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi
TUMBLEFORD_NODE_MODULES="$modules/node_modules" \
  exec node "$here/play_in_browser.mjs" "$web_dir" "$build_dir/tumbleford" "$build_dir/browser-test/out"
