# shellcheck shell=bash
# Shared by the install and package checks: the files the game installs under its prefix, and
# the checks every installed tree must pass. Sourced; the caller has `set -euo pipefail`.

FS_APP_ID=org.firecrackersquare.FirecrackerSquare
FS_ICON_SIZES=(16 22 24 32 48 64 128 256)
fs_failures=0

fail() {
  echo "FAILED: $*" >&2
  fs_failures=$((fs_failures + 1))
}

# The files under the prefix, one per line, sorted; $1 is where the binary goes (bin or games).
expected_files() {
  {
    echo "$1/firecracker"
    echo "share/applications/$FS_APP_ID.desktop"
    echo "share/doc/firecracker-square/changelog.gz"
    echo "share/doc/firecracker-square/copyright"
    for size in "${FS_ICON_SIZES[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$FS_APP_ID.png"
    done
    echo "share/man/man6/firecracker.6.gz"
    echo "share/metainfo/$FS_APP_ID.metainfo.xml"
  } | LC_ALL=C sort
}

# A PNG's width and height from its header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# Every check of the tree under prefix $1 (…/usr) with the binary in $1/$2.
check_tree() {
  local prefix=$1 bindir=$2 listed
  listed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  [[ $listed == "$(expected_files "$bindir")" ]] ||
    fail "the installed files differ from the expected ones:"$'\n'"$(diff <(expected_files "$bindir") <(echo "$listed"))"

  desktop-file-validate "$prefix/share/applications/$FS_APP_ID.desktop" ||
    fail "desktop-file-validate refuses the menu entry"
  grep -qx "Icon=$FS_APP_ID" "$prefix/share/applications/$FS_APP_ID.desktop" ||
    fail "the menu entry does not name the icon"
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$FS_APP_ID.metainfo.xml" ||
    fail "appstreamcli refuses the metainfo"
  grep -q "<caption>" "$prefix/share/metainfo/$FS_APP_ID.metainfo.xml" ||
    fail "the metainfo's screenshots have no captions"

  local size file
  for size in "${FS_ICON_SIZES[@]}"; do
    file="$prefix/share/icons/hicolor/${size}x${size}/apps/$FS_APP_ID.png"
    [[ -f $file && $(png_size "$file") == "$size $size" ]] ||
      fail "the ${size}x${size} icon is not a ${size} x ${size} PNG"
  done

  local manual complaints
  manual=$(MANWIDTH=100 man --warnings -l "$prefix/share/man/man6/firecracker.6.gz" \
    2>"$prefix/../man-warnings") || fail "man cannot show the man page"
  complaints=$(<"$prefix/../man-warnings")
  for option in --log-level --paths --version --headless; do
    [[ $manual == *"$option"* ]] || fail "the man page does not mention $option"
  done
  [[ -z $complaints ]] || fail "man warns about the man page: $complaints"
  [[ $manual == *"firecracker - light firecrackers"* ]] || fail "the man page names no program"

  [[ $("$prefix/$bindir/firecracker" --version) == "firecracker (Firecracker Square) "* ]] ||
    fail "the installed binary does not answer --version"
}
