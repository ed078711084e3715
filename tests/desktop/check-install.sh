#!/usr/bin/env bash
# `cmake --install` of the build tree $1 into a fresh prefix: the right files in the right
# places, a menu entry and metainfo their validators accept, icons of every size, a man page.
set -euo pipefail
# shellcheck source=tests/desktop/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$1" --prefix "$root/usr" >/dev/null
check_tree "$root/usr" bin
((fs_failures == 0)) || exit 1
echo "1 passed, 0 failed"
