#!/usr/bin/env bash
# Long fuzz runs: tools/fuzz.sh [TARGET] [SECONDS]
#   TARGET   one of fuzz/*.cpp without .cpp (scene_check, save_file, ...), or "all" (the default)
#   SECONDS  how long each target runs (default 600); all targets run side by side, at low priority
# Builds build-fuzz/ with clang and libFuzzer + ASan + UBSan, starts each target from its
# committed seeds (fuzz/corpus/KIND) with its dictionary (fuzz/dict/KIND.dict), keeps what it
# learns in build-fuzz/corpus/TARGET, and writes any crashing input to fuzz/crashes/. Prints the
# executions and crashes of every target; exits non-zero when any target crashed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-all}"
seconds="${2:-600}"
build="$root/build-fuzz"
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (apt-get install clang)" >&2; exit 2; }

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Coverage and sanitizers everywhere, so the engine code a reader calls is explored and checked.
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DUF_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
fi
targets=()
for src in "$root"/fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  [[ "$target" == all || "$target" == "$name" ]] && targets+=("$name")
done
[[ ${#targets[@]} -gt 0 ]] || { echo "fuzz.sh: no fuzz target \"$target\"" >&2; exit 2; }
cmake --build "$build" --parallel "${UF_JOBS:-3}" --target "${targets[@]/#/fuzz_}"

mkdir -p "$root/fuzz/crashes"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1"
for name in "${targets[@]}"; do
  kind="${name%%_*}"
  mkdir -p "$build/corpus/$name"
  (cd "$build" && nice -n 19 "./fuzz_$name" "$build/corpus/$name" "$root/fuzz/corpus/$kind" \
     -dict="$root/fuzz/dict/$kind.dict" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=30 \
     -print_final_stats=1 -artifact_prefix="$root/fuzz/crashes/$name-" >"$build/$name.log" 2>&1) &
done
wait || true

status=0
printf '%-14s %14s %8s %8s\n' target executions seconds crashes
for name in "${targets[@]}"; do
  log="$build/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  crashes=$(find "$root/fuzz/crashes" -name "$name-*" | wc -l)
  [[ -n "$runs" ]] || { runs="?"; crashes="$crashes (see $log)"; status=1; }
  [[ "$crashes" == 0 ]] || status=1
  printf '%-14s %14s %8s %8s\n' "$name" "$runs" "${took:-?}" "$crashes"
done
exit $status
