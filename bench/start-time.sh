#!/usr/bin/env bash
# Whole-process start: the median wall time, from the shell starting a
# program to its end, over RUNS runs, for programs that end as soon as their
# first window has painted. Usage: bench/start-time.sh [RUNS]
# (after building into build/; offscreen unless QT_QPA_PLATFORM says otherwise)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

report() {
  local name=$1 times=()
  shift
  for ((i = 0; i < runs; i++)); do times+=("$(wall_ms "$@")"); done
  echo "$name: median $(printf '%s\n' "${times[@]}" | median) ms   (runs: ${times[*]})"
}

echo "platform: $QT_QPA_PLATFORM, $runs runs each, load average $(cut -d' ' -f1 /proc/loadavg)"
report "bare Qt window (the floor)" "$build/bench/start-floor"
# Vantor's start uses the user's own preferences (the recent list): give it a
# fresh home so that runs see the same.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
report "vantor to its welcome window" env HOME="$home" XDG_CONFIG_HOME="$home/config" "$build/bench/start-welcome"
