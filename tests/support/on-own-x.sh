#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb with the Openbox window
# manager), so that real pointer and key events reach its windows and no other
# test running at the same time takes the pointer or the focus. Listing the
# tests needs no server.
set -uo pipefail
for arg in "$@"; do
  if [[ $arg == --gtest_list_tests ]]; then
    QT_QPA_PLATFORM=offscreen exec "$@"
  fi
done

scratch=$(mktemp -d)
wm=
cleanup() {
  [[ -n $wm ]] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
# -displayfd picks a free display number without racing other servers.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap cleanup EXIT
for _ in $(seq 200); do [[ -s $scratch/display ]] && break; sleep 0.05; done
if [[ ! -s $scratch/display ]]; then
  echo "on-own-x: Xvfb did not start" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"
openbox --sm-disable >"$scratch/wm.log" 2>&1 &
wm=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
