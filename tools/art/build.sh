#!/usr/bin/env bash
# Regenerates every model and picture under assets/ from the scripts in tools/art (needs
# Blender 3.4 and python3-numpy; building and playing the game never do).
# Usage: tools/art/build.sh [step ...]   steps: zombies soldiers dog arms guns props levels camp pictures ui
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v blender >/dev/null || { echo "blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }
steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(zombies soldiers dog arms guns props levels camp pictures ui)
run() {
  local script="$1"; shift
  local log; log="$(mktemp)"
  echo "== $script"
  # --factory-startup keeps user preferences and add-ons out of the result.
  if ! blender -b --factory-startup --python-exit-code 1 --python "$here/$script" -- "$@" >"$log" 2>&1; then
    cat "$log" >&2; rm -f "$log"; echo "$script failed" >&2; exit 1
  fi
  grep -E "^wrote" "$log" || true
  rm -f "$log"
}
for step in "${steps[@]}"; do
  case "$step" in
    zombies) run zombies.py ;;
    soldiers) run soldiers.py ;;
    dog) run dog.py ;;
    arms) run arms.py ;;
    guns) run guns.py ;;
    props) run props.py ;;
    levels) run levels.py ;;
    camp) run camp.py ;;
    pictures) run gun_pictures.py ;;
    ui) run ui_pictures.py ;;
    *) echo "unknown step: $step" >&2; exit 2 ;;
  esac
done
python3 "$here/check_assets.py"
