#!/usr/bin/env bash
# The balance run: the autoplay bot plays the whole game from an empty store (every menu
# environment's ten levels, then the checkpoint campaign with its bonus levels), then its report
# becomes the table and the plot of docs/balance.md.
#   tools/balance/run.sh [SEED]     -> build/balance/report.json, table.md, docs/balance.png
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seed="${1:-1}"
out="$root/build/balance"
"$root/tools/build.sh" --target undeadfront >/dev/null
rm -rf "$out"
mkdir -p "$out"
(cd "$root" && build/undeadfront --headless --autoplay --seed "$seed" --prefs "$out/prefs.json" \
    --autoplay-report "$out/report.json" --log "$out/log.txt")
python3 "$root/tools/balance/plot.py" "$out/report.json" "$root/docs/balance.png" >"$out/table.md"
grep -E '^(autoplay|error)' "$out/log.txt" || true
echo "table: $out/table.md   plot: docs/balance.png"
