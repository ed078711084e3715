# shellcheck shell=bash
# Helpers shared by ./play, ./test and .ci/run. This file is sourced, never run: the caller has
# already set `set -euo pipefail`.

FS_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Prints the package names of a list file, one per line, without comments or blank lines.
fs_listed_packages() {
  local file=$1 line word
  local -a words
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -ra words <<<"$line"
    for word in "${words[@]}"; do
      printf '%s\n' "$word"
    done
  done <"$file"
}

# Prints those of the given packages that dpkg does not report as fully installed. A package that
# dpkg has never heard of, or whose configuration files alone remain, counts as missing.
fs_missing_packages() {
  local pkg status
  for pkg in "$@"; do
    # shellcheck disable=SC2016 # ${Status} is a dpkg-query field, not a shell expansion.
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    if [[ $status != "install ok installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs whatever scripts/packages.txt lists that is not installed yet, as root directly or else
# through sudo. Silent when nothing is missing. When neither way works it prints the command the
# user should run and exits 1, so a build never starts against missing tools or headers.
# FS_PACKAGES_FILE replaces the list file; it exists so the install path can be tried with
# made-up package names.
fs_install_packages() {
  local file=${FS_PACKAGES_FILE:-$FS_SCRIPTS_DIR/packages.txt}
  if [[ ! -r $file ]]; then
    echo "Package list not found: $file" >&2
    exit 1
  fi

  local -a packages missing
  mapfile -t packages < <(fs_listed_packages "$file")
  mapfile -t missing < <(fs_missing_packages "${packages[@]}")
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  local -a install=(apt-get install -y --no-install-recommends "${missing[@]}")
  local hint
  if [[ $EUID -eq 0 ]]; then
    echo "Installing missing packages: ${missing[*]}"
    if apt-get update && DEBIAN_FRONTEND=noninteractive "${install[@]}"; then
      return 0
    fi
    hint="${install[*]}"
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing missing packages through sudo: ${missing[*]}"
    if sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"; then
      return 0
    fi
    hint="sudo ${install[*]}"
  else
    echo "Missing packages: ${missing[*]} (not root and no sudo, so they cannot be installed here)"
    hint="sudo ${install[*]}"
  fi
  echo "Install the missing packages with this command, then run again:" >&2
  echo "$hint" >&2
  exit 1
}

# Installs the browser tests' npm packages (puppeteer-core, pinned in tests/web/package-lock.json)
# into tests/web/node_modules when the lock file changed since the last install. Puppeteer never
# downloads a browser: the tests drive the system's Chromium.
fs_install_browser_test_packages() {
  local folder=$FS_SCRIPTS_DIR/../tests/web
  local stamp=$folder/node_modules/.installed-lock.json
  if [[ -f $stamp ]] && cmp -s "$stamp" "$folder/package-lock.json"; then
    return 0
  fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "npm is missing: the browser tests need Node.js with npm (package nodejs)" >&2
    exit 1
  fi
  echo "Installing the browser tests' packages from tests/web/package-lock.json"
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
  cp "$folder/package-lock.json" "$stamp"
}

# Fails, naming each file and line, where clang-format (.clang-format) would change a tracked C++
# file of src/, tests/, bench/ or fuzz/. `clang-format -i FILE` mends one.
fs_check_format() {
  local root=$FS_SCRIPTS_DIR/..
  local -a files
  local -a patterns=('src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp'
    'fuzz/*.h' 'fuzz/*.cpp')
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git -C "$root" ls-files -- "${patterns[@]}")
  else
    mapfile -t files < <(cd "$root" && find src tests bench fuzz -name node_modules -prune -o \
      \( -name '*.h' -o -name '*.cpp' \) -print)
  fi
  (cd "$root" && clang-format --dry-run --Werror "${files[@]}")
}

# Builds the web preset (emscripten from Debian's packages); the page ends up in build/web/site.
fs_build_web() {
  cmake --preset web --log-level=WARNING "$@" && cmake --build --preset web
}
