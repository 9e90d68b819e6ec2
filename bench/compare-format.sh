#!/usr/bin/env bash
# Reading and writing a large source: first the in-process decode and encode
# benchmarks (Google Benchmark), then the whole process, `vantor-cli format`
# against `jq .` on the same generated source (2,000 apps x 20 versions), runs
# interleaved so both see the same machine load. Prints the median wall time
# of each, the ratio, and vantor-cli's peak memory against the file's size.
# Usage: bench/compare-format.sh [RUNS]   (after building into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build=${BUILD_DIR:-build}
file=$(mktemp --suffix=.json)
trap 'rm -f "$file"' EXIT
"$build/bench/make-big-source" "$file"
size=$(stat -c %s "$file")

"$build/bench/serializer_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo

# Wall time of one run in milliseconds (output discarded).
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

vantor=() jqt=()
for ((i = 0; i < runs; i++)); do
  vantor+=("$(wall_ms "$build/tools/cli/vantor-cli" format "$file")")
  jqt+=("$(wall_ms jq . "$file")")
done
v=$(printf '%s\n' "${vantor[@]}" | median)
j=$(printf '%s\n' "${jqt[@]}" | median)
peak_kb=$(/usr/bin/time -f %M "$build/tools/cli/vantor-cli" format "$file" 2>&1 >/dev/null | tail -n 1)

echo "file: $((size / 1000000)) MB ($size bytes), $runs runs each"
echo "vantor-cli format: median ${v} ms   (runs: ${vantor[*]})"
echo "jq .:              median ${j} ms   (runs: ${jqt[*]})"
awk -v v="$v" -v j="$j" 'BEGIN { printf "speed-up: %.1fx\n", j / v }'
awk -v p="$peak_kb" -v s="$size" 'BEGIN { printf "vantor-cli peak memory: %.1f MB = %.2fx the file size\n", p * 1024 / 1e6, p * 1024 / s }'
