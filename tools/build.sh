#!/usr/bin/env bash
# Configures (once) and builds the tree into build/, in parallel and incrementally.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/ensure-deps.sh"
if [[ ! -f "$root/build/CMakeCache.txt" ]]; then
  launcher=()
  # A compiler cache, when the machine has one, makes fresh checkouts build in seconds.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" >/dev/null
fi
cmake --build "$root/build" --parallel "${UF_JOBS:-$(nproc)}" "$@"
