#!/usr/bin/env bash
# Builds the round-trip fuzzer with clang (address and undefined-behaviour
# sanitizers) and runs it. Usage: scripts/fuzz.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
jobs=${2:-4}
VANTOR_SETUP_EXTRAS=1 bash scripts/setup.sh
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTOR_BUILD_FUZZ=ON -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target roundtrip_fuzzer
mkdir -p build-fuzz/corpus
cp samples/*.json tests/data/*.json tests/data/repair/*.json fuzz/seeds/*.json build-fuzz/corpus/
cd build-fuzz
rm -f crash-* timeout-* oom-*
./fuzz/roundtrip_fuzzer corpus -dict=../fuzz/json.dict -max_len=65536 -max_total_time="$seconds" \
  -jobs="$jobs" -workers="$jobs" -print_final_stats=1 || true
# With several jobs libFuzzer's own status says little: the artifacts do.
if compgen -G 'crash-*' >/dev/null || compgen -G 'timeout-*' >/dev/null || compgen -G 'oom-*' >/dev/null; then
  echo "fuzz: failing inputs found:" >&2
  ls -1 crash-* timeout-* oom-* 2>/dev/null >&2
  exit 1
fi
echo "fuzz: no failing input in $seconds s x $jobs jobs"
