#!/usr/bin/env bash
# Reading and writing a large source: first the in-process decode and encode
# benchmarks (Google Benchmark), then the whole process on the same generated
# source (2,000 apps x 20 versions): `vantor-cli format` against the floor
# (format-floor: a bare simdjson DOM parse and a minimal two-space printer,
# one thread) and, as a secondary figure, `jq .`. Runs are interleaved so all
# see the same machine load. Prints the median wall and CPU (user + system)
# time of each, the ratios against the floor, and the peak memory of both.
# Usage: bench/compare-format.sh [RUNS] [--no-jq] [--no-bench]
#        (after building into build/; BUILD_DIR picks another build folder;
#        BASE_CLI=path/to/an/older/vantor-cli times that one too, in the same
#        rounds, for a before and after)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=7 jq=1 inprocess=1
for arg in "$@"; do
  case $arg in
  --no-jq) jq=0 ;;
  --no-bench) inprocess=0 ;;
  *) runs=$arg ;;
  esac
done
build=${BUILD_DIR:-build}
file=$(mktemp --suffix=.json)
trap 'rm -f "$file"' EXIT
"$build/bench/make-big-source" "$file"
size=$(stat -c %s "$file")

if ((inprocess)); then
  "$build/bench/serializer_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  echo
fi

# "wall cpu" of one run in milliseconds (output discarded).
times_ms() {
  local TIMEFORMAT='%R %U %S' t
  t=$({ time "$@" >/dev/null; } 2>&1)
  awk '{ printf "%d %d\n", $1 * 1000 + 0.5, ($2 + $3) * 1000 + 0.5 }' <<<"$t"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

names=(vantor floor) labels=("vantor-cli format" "format-floor")
commands=("$build/tools/cli/vantor-cli format $file" "$build/bench/format-floor $file")
if [[ -n ${BASE_CLI:-} ]]; then
  names+=(base) labels+=("BASE_CLI format") commands+=("$BASE_CLI format $file")
fi
if ((jq)); then
  names+=(jq) labels+=("jq .") commands+=("jq . $file")
fi
declare -A wall cpu
for ((i = 0; i < runs; i++)); do
  for k in "${!names[@]}"; do
    read -r w c < <(times_ms ${commands[k]})
    wall[${names[k]}]+="$w " cpu[${names[k]}]+="$c "
  done
done

echo "file: $((size / 1000000)) MB ($size bytes), $runs runs each, interleaved"
declare -A mw mc
for k in "${!names[@]}"; do
  n=${names[k]}
  mw[$n]=$(tr ' ' '\n' <<<"${wall[$n]}" | grep . | median)
  mc[$n]=$(tr ' ' '\n' <<<"${cpu[$n]}" | grep . | median)
  printf '%-18s wall median %5d ms  CPU median %5d ms   (wall: %s)\n' \
    "${labels[k]}:" "${mw[$n]}" "${mc[$n]}" "${wall[$n]% }"
done
awk -v vw="${mw[vantor]}" -v fw="${mw[floor]}" -v vc="${mc[vantor]}" -v fc="${mc[floor]}" \
  'BEGIN { printf "vantor-cli format against the floor: %.2fx its wall time, %.2fx its CPU time\n", vw / fw, vc / fc }'
if [[ -n ${BASE_CLI:-} ]]; then
  awk -v vw="${mw[base]}" -v fw="${mw[floor]}" -v vc="${mc[base]}" -v fc="${mc[floor]}" \
    'BEGIN { printf "BASE_CLI format against the floor: %.2fx its wall time, %.2fx its CPU time\n", vw / fw, vc / fc }'
fi
if ((jq)); then
  awk -v v="${mw[vantor]}" -v j="${mw[jq]}" 'BEGIN { printf "speed-up over jq .: %.1fx (wall)\n", j / v }'
fi
# Peak memory (resident), the median of 5 runs each, interleaved.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
peaks_vantor="" peaks_floor="" peaks_base=""
for ((i = 0; i < 5; i++)); do
  peaks_vantor+="$(peak_kb "$build/tools/cli/vantor-cli" format "$file") "
  peaks_floor+="$(peak_kb "$build/bench/format-floor" "$file") "
  if [[ -n ${BASE_CLI:-} ]]; then peaks_base+="$(peak_kb "$BASE_CLI" format "$file") "; fi
done
show_peak() {
  local p
  p=$(tr ' ' '\n' <<<"$2" | grep . | median)
  awk -v n="$1" -v p="$p" -v s="$size" \
    'BEGIN { printf "%s peak memory: %.1f MB = %.2fx the file size\n", n, p * 1024 / 1e6, p * 1024 / s }'
}
show_peak "vantor-cli format" "$peaks_vantor"
show_peak "format-floor" "$peaks_floor"
if [[ -n ${BASE_CLI:-} ]]; then show_peak "BASE_CLI format" "$peaks_base"; fi
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
