#!/usr/bin/env bash
# Builds the Debian package of Vantor in a Release tree of its own
# (build-package/) and prints the package's path as its last line:
#   sudo apt install "$(bash scripts/package.sh | tail -n 1)"
# Everything else it says goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2

# The compiler and linker flags Debian builds its own packages with
# (fortified functions, stack protection, read-only relocations, PIE).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >&2
cmake --build build-package >&2
rm -f build-package/vantor_*.deb
(cd build-package && cpack -G DEB >&2)
package=$(ls "$PWD"/build-package/vantor_*.deb)
echo "$package"
