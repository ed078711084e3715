#!/usr/bin/env bash
# The Debian package of the build tree $1: CPack makes it, lintian finds no error in it, its
# dependencies are the shared libraries' packages, its files are the installed tree's (with the
# binary in /usr/games), and unpacked into a temporary root it runs headless from there, away
# from the source and build trees.
set -euo pipefail
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$1" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(echo "$work"/out/firecracker-square_*.deb)
[[ -f $deb ]] || { echo "FAILED: no package made" >&2; exit 1; }

lintian --fail-on error "$deb" ||
  fail "lintian finds errors in the package"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one per line.
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libsdl2-2.0-0 libopenal1 libsqlite3-0 libgles2 libstdc++6; do
  grep -qx "$library" <<<"$names" || fail "the package does not depend on $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr" games

# From the root of the file system with a bare environment: nothing of the trees it was built
# in is reachable by a relative path or a variable.
home="$work/home"
mkdir -p "$home"
run=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$work/root/usr/games/firecracker" \
  --headless --frames 30 --seed 3 2>&1) || fail "the unpacked game failed: $run"
[[ $run == *"ran 30 frames"* ]] || fail "the unpacked game did not run its frames: $run"
[[ -f $home/.local/share/firecracker-square/prefs.sqlite3 ]] ||
  fail "the unpacked game kept no store under its HOME"
((fs_failures == 0)) || exit 1
echo "1 passed, 0 failed"
