#!/usr/bin/env bash
# Regenerates the sound clips in data/Audio from tools/audiogen. Usage: scripts/gen-audio.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target audiogen
"build/$preset/tools/audiogen/audiogen" data/Audio
