#!/usr/bin/env bash
# Whole-process opening: the median wall time, from the shell starting a
# program to its end, of the editor opening each FILE until its window has
# painted the document's text (start-document) and until its first screen is
# painted (start-first-screen: for a large file, the window that waits for the
# read), against the floor it is
# measured by: a bare Qt window (start-floor) plus twice what `vantor-cli
# format FILE` takes to read and write the whole file. The programs run in
# turn, round after round, so that the machine's load falls on all alike.
#
#   bench/open-time.sh [--x] [RUNS] FILE...
#
# --x runs everything on an X server of its own (Xvfb with Openbox), else
# offscreen (unless QT_QPA_PLATFORM says otherwise). With BASE_DIR set to the
# build folder of another commit (with its own start-document), that one's
# opening is measured in the same rounds, for a before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --x ]]; then
  shift
  exec tests/support/on-own-x.sh bash bench/open-time.sh "$@"
fi
runs=7
if [[ ${1:-} =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
(($# > 0)) || { echo "usage: bench/open-time.sh [--x] [RUNS] FILE..." >&2; exit 2; }
build=${BUILD_DIR:-build}
base=${BASE_DIR:-}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The editor reads and writes the user's preferences (the recent list): a
# fresh home, the same for every run.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config

wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "open-time: $* failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { tr ' ' '\n' | sort -n | awk 'NF {a[++n]=$1} END {print a[int((n + 1) / 2)]}'; }

echo "platform: $QT_QPA_PLATFORM, $runs rounds, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for file in "$@"; do
  floor=() format=() opened=() first=() before=()
  for ((i = 0; i < runs; i++)); do
    floor+=("$(wall_ms "$build/bench/start-floor")")
    format+=("$(wall_ms "$build/tools/cli/vantor-cli" format "$file")")
    opened+=("$(wall_ms "$build/bench/start-document" "$file")")
    first+=("$(wall_ms "$build/bench/start-first-screen" "$file")")
    [[ -n $base ]] && before+=("$(wall_ms "$base/bench/start-document" "$file")")
  done
  f=$(echo "${floor[*]}" | median) c=$(echo "${format[*]}" | median) o=$(echo "${opened[*]}" | median)
  echo "$(basename "$file") ($(($(stat -c %s "$file") / 1000000)) MB):"
  echo "  bare Qt window (start-floor):     median $f ms   (runs: ${floor[*]})"
  echo "  vantor-cli format:                median $c ms   (runs: ${format[*]})"
  echo "  vantor to its text painted:       median $o ms   (runs: ${opened[*]})"
  echo "  vantor to its first screen:       median $(echo "${first[*]}" | median) ms   (runs: ${first[*]})"
  if [[ -n $base ]]; then
    echo "  text painted, $base:  median $(echo "${before[*]}" | median) ms   (runs: ${before[*]})"
  fi
  awk -v o="$o" -v f="$f" -v c="$c" \
    'BEGIN {printf "  against floor + 2x format (%d ms): %.2fx\n", f + 2 * c, o / (f + 2 * c)}'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
