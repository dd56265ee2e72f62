#!/usr/bin/env bash
# Builds the browser version into build-web/site: the page, undeadfront.js/.wasm and the packed
# data (scenes, fonts, art). Needs emscripten; installs it and builds the libraries once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/tools/ensure-deps.sh" "$root/tools/web/packages.txt"
export NODE_PATH=/usr/share/nodejs
prefix="$("$root/tools/web/deps.sh")"
out="$root/build-web/game"
if [[ ! -f "$out/CMakeCache.txt" ]]; then
  mkdir -p "$out"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DUF_WEB_DEPS="$prefix" "${launcher[@]}" \
    >"$root/build-web/configure.log" 2>&1 || {
    echo "tools/web/build.sh: configuring failed, see build-web/configure.log" >&2; exit 1; }
fi
cmake --build "$out" --target undeadfront --parallel "${UF_JOBS:-$(nproc)}" "$@"
site="$root/build-web/site"
mkdir -p "$site"
cp "$root/tools/web/page/index.html" "$out/undeadfront.js" "$out/undeadfront.wasm" "$out/undeadfront.data" "$site/"
echo "tools/web/build.sh: the browser version is in $site"
