#!/usr/bin/env bash
# Builds Vantor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
# Until the editor windows exist, show the canonical form of the bundled sample.
exec build/tools/cli/vantor-cli format samples/sample-source.json "$@"
