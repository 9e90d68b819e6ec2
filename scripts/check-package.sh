#!/usr/bin/env bash
# Checks a built Debian package (default: the one scripts/package.sh made):
# lintian finds no error, the desktop entry and the AppStream metadata
# validate, its dependencies resolve on this system, and the programs it
# unpacks run: vantor-cli --version, a format of the sample, vantor --version.
set -euo pipefail
cd "$(dirname "$0")/.."
package=${1:-$(ls "$PWD"/build-package/vantor_*.deb)}
version=$(dpkg-deb -f "$package" Version)
failed=0
fail() { echo "check-package: $*" >&2; failed=1; }

echo "check-package: $package"
dpkg-deb -f "$package" Package Version Architecture Depends Recommends

# Errors fail; warnings are listed (the README's Install section says which
# stay and why).
lintian --fail-on error --tag-display-limit 0 "$package" || fail "lintian reports errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root/usr/share/applications/org.vantor.Vantor.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vantor.Vantor.metainfo.xml" || fail "AppStream metadata"

# Every dependency is one Debian has (simulated: nothing is installed).
apt-get install --simulate -qq "$package" >/dev/null || fail "the dependencies do not resolve"

out=$("$root/usr/bin/vantor-cli" --version) || fail "vantor-cli --version"
[[ $out == "vantor-cli $version" ]] || fail "vantor-cli --version says '$out', the package is $version"
"$root/usr/bin/vantor-cli" format samples/sample-source.json | cmp -s - tests/data/sample-source.canonical.json \
  || fail "the unpacked vantor-cli formats the sample differently"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/vantor" --version 2>/dev/null) || fail "vantor --version"
[[ $out == "Vantor $version" ]] || fail "vantor --version says '$out', the package is $version"
out=$("$root/usr/bin/vantor-marketplace" --version) || fail "vantor-marketplace --version"
[[ $out == "vantor-marketplace $version" ]] || fail "vantor-marketplace --version says '$out'"
for page in vantor vantor-cli vantor-marketplace; do
  MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "man page $page.1 warns"
done

if ((failed)); then echo "check-package: FAILED" >&2; exit 1; fi
echo "check-package: all checks passed"
