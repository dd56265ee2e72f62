#!/usr/bin/env bash
# The soak: the autoplay bot plays each level scene headless for an hour of game time
# (UF_SOAK_SECONDS=600 tools/soak.sh for a shorter one; UF_SOAK_TRACE=1 for a line a minute and
# a line a load on stderr) and the run is judged at the loads of the scene it soaks, like with
# like (docs/soak.md): resident memory and live heap at the last load within 5 % of the first
# load after the first minute once every scene of the run has been loaded (a rise fails, a fall
# is only noted), no more objects at any
# load of a scene file than at its first load after the first minute, no more objects kept
# across loads at the end than halfway, no error line. Each scene runs in a process of its own;
# extra arguments choose them (--benchmark_filter='scene:6/' for the bonus arena alone).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/build.sh" --target bench_autoplay_soak >/dev/null
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# Each scene in a process of its own, so that no run inherits what an earlier one cached.
n=0
for name in $("$root/build/bench_autoplay_soak" --benchmark_list_tests "$@"); do
  n=$((n + 1))
  "$root/build/bench_autoplay_soak" --benchmark_format=json --benchmark_filter="^${name}\$" >"$dir/$n.json"
done
python3 - "$dir"/*.json <<'PY'
import json, sys
runs = [r for f in sys.argv[1:] for r in json.load(open(f))["benchmarks"]]
runs.sort(key=lambda r: r["name"])
bad = 0
notes = []
def change(first, last):
    return (last - first) / first if first > 0 else 0.0
print("| scene | game min | levels | loads of its file | wall s | resident at its loads MiB: after 1 min / settled (at min) / last | change since settled | live heap MiB: after 1 min / settled / last | change since settled | objects at a load: first / last (worst growth of any file) | kept objects at the end (growth since halfway) | error lines | resident at 1 min / at the hour / peak MiB | verdict |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
for r in runs:
    if r.get("error_occurred"):
        bad += 1
        print("| %s | | | | | | | | | | | | | FAIL: %s |" % (r["name"], r.get("error_message", "")))
        continue
    name = "%d %s" % (r["build_index"], r.get("label", r["name"]))
    rss = change(r["settled_rss_mib"], r["own_rss_last_mib"])
    heap = change(r["settled_heap_mib"], r["own_heap_last_mib"])
    why = []
    if r["settled_loads"] < 2: why.append("its file loaded fewer than twice once settled")
    if rss > 0.05: why.append("resident memory grew")
    if heap > 0.05: why.append("live heap grew")
    if r["object_growth"] > 0: why.append("objects grew")
    if r["survivor_growth"] > 0: why.append("kept objects grew")
    if r["errors"] > 0: why.append("error lines")
    if rss < -0.05: notes.append("%s: resident memory fell %.1f %% (not a leak)" % (name, -100 * rss))
    bad += 1 if why else 0
    print("| %s | %.0f | %d | %d | %.0f | %.1f / %.1f (%.0f) / %.1f | %+.1f %% | %.1f / %.1f / %.1f | %+.1f %% | %d / %d (%+d) | %d (%+d) | %d | %.1f / %.1f / %.1f | %s |" % (
        name, r["game_minutes"], r["levels"], r["own_loads"], r["real_time"],
        r["own_rss_first_mib"], r["settled_rss_mib"], r["settled_minute"], r["own_rss_last_mib"], 100 * rss,
        r["own_heap_first_mib"], r["settled_heap_mib"], r["own_heap_last_mib"], 100 * heap,
        r["own_objects_first"], r["own_objects_last"], r["object_growth"],
        r["survivors_end"], r["survivor_growth"], r["errors"],
        r["rss_minute_mib"], r["rss_hour_mib"], r["rss_peak_mib"],
        "FAIL: " + ", ".join(why) if why else "pass"))
for n in notes:
    print("\n" + n)
sys.exit(1 if bad else 0)
PY
