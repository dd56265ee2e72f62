#!/usr/bin/env bash
# The soak: the autoplay bot plays each level scene headless for an hour of game time
# (UF_SOAK_SECONDS=600 tools/soak.sh for a shorter one) and the run is judged: resident memory
# at the end within 5 % of its value after the first minute, no error line, no more objects at a
# scene's last load than at its first load after the first minute.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/build.sh" --target bench_autoplay_soak >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$root/build/bench_autoplay_soak" --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
bad = 0
print("| scene | levels played | wall s | resident after 1 min MiB | at the end MiB | change | heap after 1 min / at the end MiB | scene at the end: its first resident after 1 min MiB | objects at last load | growth | errors | verdict |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|")
for r in runs:
    scene = r["name"].split("scene:")[1].split("/")[0]
    change = (r["rss_end_mib"] - r["rss_minute_mib"]) / max(r["rss_minute_mib"], 1e-9)
    ok = abs(change) <= 0.05 and r["errors"] == 0 and r["object_growth"] <= 0
    bad += 0 if ok else 1
    print("| %s | %d | %.0f | %.1f | %.1f | %+.1f %% | %.1f / %.1f | %d: %.1f | %d | %d | %d | %s |" % (
        scene, r["levels"], r["real_time"], r["rss_minute_mib"], r["rss_end_mib"], 100 * change,
        r["heap_minute_mib"], r["heap_end_mib"], r["end_scene"], r["rss_end_scene_first_mib"],
        r["objects_end"], r["object_growth"], r["errors"], "pass" if ok else "FAIL"))
sys.exit(1 if bad else 0)
PY
