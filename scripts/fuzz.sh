#!/usr/bin/env bash
# Builds the reader's libFuzzer target with clang and runs it. Usage: scripts/fuzz.sh [seconds] (default 60).
# New inputs go to build/fuzz/corpus, seeded from fuzz/corpus; a failing input is left in build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang: apt-get install clang" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_graphjson
mkdir -p build/fuzz/corpus
cd build/fuzz
./fuzz/fuzz_graphjson -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 corpus ../../fuzz/corpus
