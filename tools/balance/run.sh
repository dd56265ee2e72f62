#!/usr/bin/env bash
# The balance run: the autoplay bot plays the whole game from an empty store (every menu
# environment's ten levels, then the checkpoint campaign with its bonus levels) once for each
# skill, from a newcomer to a sharp player; the reports become the tables and the plot of
# docs/balance.md.
#   tools/balance/run.sh [SEED]
#   -> build/balance/skill-*.json, summary.md, table.md (the default skill), docs/balance.png
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seed="${1:-1}"
out="$root/build/balance"
"$root/tools/build.sh" --target undeadfront >/dev/null
rm -rf "$out"
mkdir -p "$out"
for skill in 0 0.4 0.7 1; do
  (cd "$root" && build/undeadfront --headless --autoplay --autoplay-skill "$skill" --seed "$seed" \
      --prefs "$out/prefs-$skill.json" --autoplay-report "$out/skill-$skill.json" --log "$out/log-$skill.txt") &
done
wait
python3 "$root/tools/balance/summary.py" "$out"/skill-*.json >"$out/summary.md"
python3 "$root/tools/balance/plot.py" "$out/skill-0.7.json" "$root/docs/balance.png" >"$out/table.md"
grep -h -E '^(autoplay: gives up|error)' "$out"/log-*.txt || true
cat "$out/summary.md"
echo "table: $out/table.md   plot: docs/balance.png"
