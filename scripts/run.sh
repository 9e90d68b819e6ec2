#!/usr/bin/env bash
# Builds Vantor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the editor itself: the tests and benchmarks are built by scripts/test.sh.
cmake --build build --target vantor
# Any arguments are source files to open, each in its own window.
exec build/src/app/vantor "$@"
