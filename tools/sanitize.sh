#!/usr/bin/env bash
# The whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer: tools/sanitize.sh [CTEST ARGS]
# Builds build-sanitize/ with clang (GCC's vptr check reports calls through member pointers that
# are sound), then runs every test with leak checking on. Any memory error, undefined behaviour or
# leak fails the run. tools/sanitize.supp lists the only leaks let through: third-party libraries'
# allocations still held at exit, each line with its reason.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-sanitize"
command -v clang++ >/dev/null || { echo "sanitize.sh: needs clang (apt-get install clang)" >&2; exit 2; }
"$root/tools/ensure-deps.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "${UF_JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software GL driver (the one a virtual display uses) keeps some of its memory only in its
# own globals and is unloaded before the leak check at exit, so that memory would be reported from
# an unknown module. Kept loaded for the tests, it is let through by its name in sanitize.supp.
driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1 || true)"
preload=()
[[ -n "$driver" ]] && preload=(env "LD_PRELOAD=$driver${LD_PRELOAD:+ $LD_PRELOAD}")
cd "$build"
run=("${preload[@]}" ctest --output-on-failure --parallel "${UF_JOBS:-$(nproc)}" "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
fi
exec "${run[@]}"
