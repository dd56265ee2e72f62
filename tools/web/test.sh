#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tools/web/browser-test.mjs).
# Needs the desktop build in build/ for the determinism check; ./test runs it after the suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mkdir -p "$root/build-web"
"$root/tools/web/build.sh" >"$root/build-web/build.log" 2>&1 || {
  tail -40 "$root/build-web/build.log" >&2; echo "tools/web/test.sh: the browser build failed" >&2; exit 1; }
echo "browser build: $root/build-web/site"
exec node --experimental-websocket "$root/tools/web/browser-test.mjs" "$root/build-web/site" "$root/build/undeadfront"
