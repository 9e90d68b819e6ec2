#!/usr/bin/env bash
# Builds the model tests with ThreadSanitizer and runs them: large sources are
# read on several threads, and this checks that the reading shares nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --target model_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/model/model_tests
