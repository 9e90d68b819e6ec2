#!/usr/bin/env bash
# Installs the Debian packages Vantor needs to build, test and benchmark.
# Only missing packages are installed; nothing happens when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsimdjson-dev libplist-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  unzip zip jq time
  xvfb openbox x11-utils xdotool xcompmgr
  # The throw-away certificate of the tests' TLS server.
  openssl
  # Colour emoji for the markers of Validate's alert.
  fonts-noto-color-emoji
  # The Debian package and its checks (scripts/package.sh, .ci/run).
  dpkg-dev file fakeroot desktop-file-utils appstream lintian man-db groff-base
)
# Optional extras for looking at windows and fuzzing locally.
if [[ "${VANTOR_SETUP_EXTRAS:-0}" == 1 ]]; then
  packages+=(x11-apps imagemagick clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
