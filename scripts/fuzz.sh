#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour
# sanitizers) and runs each in turn, every one for SECONDS on JOBS jobs.
# Usage: scripts/fuzz.sh [SECONDS] [JOBS] [TARGET...]
# Targets: roundtrip repair versions_clipboard api_answer manifest info_plist
# permissions_text (all by default). Each keeps its corpus in
# build-fuzz/corpus/TARGET; failing inputs land in build-fuzz/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
jobs=${2:-4}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(roundtrip repair versions_clipboard api_answer manifest info_plist permissions_text)
VANTOR_SETUP_EXTRAS=1 bash scripts/setup.sh
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTOR_BUILD_FUZZ=ON -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

# Seeds: the tests' fixtures for each kind of input.
seeds() {
  case "$1" in
    roundtrip|repair) ls samples/sample-*.json tests/data/*.json tests/data/repair/*.json fuzz/seeds/*.json ;;
    versions_clipboard) ls fuzz/seeds/versions/* ;;
    api_answer) ls fuzz/seeds/api/* ;;
    manifest) ls samples/manifest.json fuzz/seeds/manifest/* ;;
    info_plist) ls fuzz/seeds/plist/* ;;
    permissions_text) ls fuzz/seeds/permissions/* ;;
  esac
}
dictionary() {
  case "$1" in
    info_plist|permissions_text) ;;
    *) echo "-dict=$PWD/fuzz/json.dict" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus" "build-fuzz/$target"
  seeds "$target" | xargs -r cp -t "$corpus"
  ( cd "build-fuzz/$target"
    rm -f crash-* timeout-* oom-* leak-* fuzz-*.log
    # shellcheck disable=SC2046
    "../fuzz/${target}_fuzzer" "../corpus/$target" $(dictionary "$target") -max_len=65536 \
      -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -print_final_stats=1 >/dev/null 2>&1 || true )
  # With several jobs libFuzzer's own status says little: the artifacts and the logs do.
  runs=$(grep -h 'stat::number_of_executed_units' "build-fuzz/$target"/fuzz-*.log 2>/dev/null | awk '{s += $2} END {print s + 0}')
  echo "fuzz: $target: $runs inputs in $seconds s x $jobs jobs, corpus $(ls "$corpus" | wc -l) files"
  if compgen -G "build-fuzz/$target/crash-*" >/dev/null || compgen -G "build-fuzz/$target/timeout-*" >/dev/null \
     || compgen -G "build-fuzz/$target/oom-*" >/dev/null || compgen -G "build-fuzz/$target/leak-*" >/dev/null; then
    echo "fuzz: $target: failing inputs:" >&2
    ls -1 "build-fuzz/$target"/{crash,timeout,oom,leak}-* 2>/dev/null >&2
    failed+=("$target")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "fuzz: failing inputs in: ${failed[*]}" >&2; exit 1; }
echo "fuzz: no failing input"
