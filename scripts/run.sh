#!/usr/bin/env bash
# Build and play. With a display a window opens; without one the game runs headless and reports what happened.
# Extra arguments go to the game (for example --frames 600 --scene Game).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh release
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
  case " $* " in *" --frames "*) ;; *) args+=(--frames 600);; esac
  case " $* " in *" --headless "*) ;; *) args+=(--headless);; esac
  case " $* " in *" --fixed-dt "*) ;; *) args+=(--fixed-dt 0.02);; esac
fi
exec ./build/release/app/overtown "${args[@]}"
