#!/usr/bin/env bash
# Whole-process start: the wall time from the shell starting a program to its
# end, for programs that end as soon as their first window has painted: a
# bare Qt window (the floor), vantor's welcome window and a bare window with
# one line of text, run in turn round after round so that all see the same
# machine, with each one's median and its ratio to the floor.
#
#   bench/start-time.sh [--x] [RUNS]                      (7 rounds unless told)
#   BASE_DIR=../old/build bench/start-time.sh [--x] [RUNS]
#
# --x runs everything on an X server of its own (Xvfb with Openbox), else
# offscreen (unless QT_QPA_PLATFORM says otherwise). With BASE_DIR set to
# another commit's build folder, its start-welcome runs in the same rounds,
# for a before and after. After building into build/ (BUILD_DIR says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --x ]]; then
  shift
  exec tests/support/on-own-x.sh bash bench/start-time.sh "$@"
fi
runs=${1:-7}
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Vantor's start reads the user's own preferences: each run gets the same
# fresh home, with a recent list of files that exist, as a user's has.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Vantor" "$home/sources"
recents=()
for name in marketplace alpha-builds nightly team-apps archive; do
  printf '{"name": "%s", "identifier": "org.example.%s", "apps": []}\n' "$name" "$name" \
    >"$home/sources/$name.json"
  recents+=("\"$home/sources/$name.json\"")
done
printf '{"org.vantor.Vantor.recentSources": [%s]}\n' "$(IFS=,; echo "${recents[*]}")" \
  >"$home/config/Vantor/Vantor.json"

wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

names=("bare Qt window (the floor)" "vantor to its welcome window" "bare Qt window with a line of text")
commands=("$build/bench/start-floor" "$build/bench/start-welcome" "$build/bench/start-floor --text")
if [[ -n ${BASE_DIR:-} ]]; then
  names+=("the same, built in $BASE_DIR")
  commands+=("$BASE_DIR/bench/start-welcome")
fi
declare -a times
for ((p = 0; p < ${#commands[@]}; p++)); do times[p]=""; done
# One unmeasured round first, so that no program pays for a cold cache.
for command in "${commands[@]}"; do
  read -ra words <<<"$command"
  HOME="$home" XDG_CONFIG_HOME="$home/config" "${words[@]}" >/dev/null 2>&1 || true
done
for ((i = 0; i < runs; i++)); do
  for ((p = 0; p < ${#commands[@]}; p++)); do
    read -ra words <<<"${commands[p]}"
    times[p]+="$(HOME="$home" XDG_CONFIG_HOME="$home/config" wall_ms "${words[@]}") "
  done
done

echo "platform: $QT_QPA_PLATFORM, $runs runs each in turn, load average $(cut -d' ' -f1-3 /proc/loadavg)"
declare -a medians
for ((p = 0; p < ${#commands[@]}; p++)); do
  # shellcheck disable=SC2086
  medians[p]=$(median ${times[p]})
  echo "${names[p]}: median ${medians[p]} ms   (runs: ${times[p]% })"
done
for ((p = 1; p < ${#commands[@]}; p++)); do
  awk -v a="${medians[p]}" -v b="${medians[0]}" -v n="${names[p]}" \
    'BEGIN {printf "ratio to the floor, %s: %.2fx\n", n, a / b}'
done
