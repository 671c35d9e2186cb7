#!/usr/bin/env bash
# Build and run every test through ctest. Usage: scripts/test.sh [preset] (dev, asan-ubsan, release, ci).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/build.sh "$preset"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset" -j "${JOBS:-$(nproc)}"
