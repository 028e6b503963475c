#!/usr/bin/env bash
# Installs the Debian packages Vocabrix needs, in two sets:
#   scripts/install-deps.sh run    what building, running and installing the
#                                  editor need (make run, make install)
#   scripts/install-deps.sh test   the run set and what the tests, benchmarks
#                                  and fuzzing add (make test, make build, make fuzz)
# (no argument: test). Only missing packages are installed, so a second run
# asks apt nothing. It waits while another apt or dpkg holds apt's locks, and
# it never removes an installed package: a package whose install would remove
# another (apt's simulation says so, as hunspell-de-de would remove the
# alternative hunspell-de-de-frami) is left out, and the tests that read its
# files skip, as they do for files they were not written for.
set -eu

# ---- The packages. A new one goes into the set that needs it, with a comment
# ---- saying what for when its name does not.
run_packages=(
  build-essential cmake pkg-config
  libgtk-3-dev libpcre3-dev libarchive-dev zlib1g-dev libpng-dev libx11-dev
  # the update check (the library is loaded when the check runs)
  libcurl4-gnutls-dev
  # make run without a DISPLAY starts the editor under xvfb-run
  xvfb xauth
  fonts-liberation fonts-dejavu-core
  # the stopwatch U+231A of the status texts: no font above has it
  fonts-symbola
  # Help and F1 open the manual in the desktop's browser
  xdg-utils
)
test_packages=(
  libgtest-dev googletest
  # the field's own readers that the tests check saved files against
  libxml2-dev libhyphen-dev libmythes-dev hunspell hunspell-tools
  # a second reader of .dic/.aff pairs, written apart from Hunspell's code
  nuspell libnuspell-dev
  # real mouse and keyboard input for the window tests and the window bench
  xdotool libxtst-dev
  # the installed program's test validates its desktop entry
  desktop-file-utils
  # Debian's language data the tests and benchmarks read
  hyphen-en-us hyphen-de hunspell-en-us hunspell-de-de hunspell-fr mythes-en-us
  # files in declared 8-bit charsets, read back by Hunspell, libhyphen and libmythes
  hunspell-pl hunspell-el hunspell-lt hyphen-pl hyphen-el hyphen-ru hyphen-lt hyphen-cs mythes-pl
  # profiling the benchmarks (perf record / perf stat)
  linux-perf
  # make fuzz: clang with libFuzzer's runtime
  clang libclang-rt-14-dev
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
# How long to wait for another package manager (unattended upgrades on a
# fresh machine may take a while).
lock_wait="${APT_LOCK_WAIT:-3600}"
# (VOCABRIX_APT_LOCKS replaces the list for the script's own test.)
read -r -a apt_locks <<<"${VOCABRIX_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"

# The first of apt's locks that a process holds ("" when none), as the
# kernel's lock table shows it: apt and dpkg take fcntl locks, which no file
# test reveals.
held_apt_lock() {
  local lock dev inode major minor
  for lock in "${apt_locks[@]}"; do
    read -r dev inode < <(stat -c '%d %i' "$lock" 2>/dev/null) || continue
    major=$(((dev >> 8) & 0xfff)) minor=$(((dev & 0xff) | ((dev >> 12) & 0xfff00)))
    if grep -qE "$(printf ' %02x:%02x:%s ' "$major" "$minor" "$inode")" /proc/locks 2>/dev/null; then
      echo "$lock"
      return
    fi
  done
}

# Waits until no process holds apt's locks, saying so once.
wait_for_apt() {
  local lock said="" waited=0
  while lock="$(held_apt_lock)" && [ -n "$lock" ]; do
    if [ -z "$said" ]; then
      echo "Waiting for another package manager to finish (it holds $lock)..."
      said=1
    fi
    if [ "$waited" -ge "$lock_wait" ]; then
      echo "Gave up after ${lock_wait}s: $lock is still held. Run make again when the other install is done." >&2
      exit 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
  [ -n "$said" ] && echo "The other package manager has finished."
  return 0
}

# Runs apt-get; when it fails because another process took a lock between the
# wait and the call, waits again and retries. apt-get itself also waits for
# dpkg's lock (DPkg::Lock::Timeout), but `apt-get update` does not.
apt_get() {
  local log status
  log="$(mktemp)"
  while :; do
    wait_for_apt
    set +e
    "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2> >(tee "$log" >&2)
    status=$?
    set -e
    wait  # the tee above has written the whole log
    if [ "$status" -ne 0 ] && grep -qE 'Could not get lock|Unable to (acquire|lock)' "$log"; then
      echo "apt-get found a lock taken; waiting and trying again."
      continue
    fi
    rm -f "$log"
    return "$status"
  done
}

lists_fetched() { compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; }
updated=""
update_lists() {
  [ -n "$updated" ] && return 0
  apt_get update -qq
  updated=1
}

# What installing the packages would remove, as apt's simulation lists it
# (its "Remv" lines): "" when nothing. Fails when apt knows no such package.
removed_by() { apt-get -s -qq install --no-install-recommends "$@" 2>/dev/null | awk '$1 == "Remv" { print $2 }'; }
simulates() { apt-get -s -qq install --no-install-recommends "$@" >/dev/null 2>&1; }

# Leaves out each missing package whose install would remove an installed
# one, naming both.
leave_out_removers() {
  local keep=() p removes
  if [ -z "$(removed_by "${missing[@]}")" ]; then return 0; fi
  for p in "${missing[@]}"; do
    removes="$(removed_by "$p" | tr '\n' ' ')"
    if [ -n "$removes" ]; then
      echo "Not installing $p: it would remove the installed ${removes% }. The tests that need its files skip."
    else
      keep+=("$p")
    fi
  done
  missing=(${keep[@]+"${keep[@]}"})
}

# Lists fetched earlier let the simulation run without the network; a
# package they do not know yet needs fresh lists.
if ! lists_fetched || ! simulates "${missing[@]}"; then update_lists; fi
leave_out_removers
[ ${#missing[@]} -eq 0 ] && exit 0
# Fresh lists before downloading, then the simulation once more over them.
update_lists
leave_out_removers
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
# --no-remove: should apt still want to remove a package, it stops instead.
apt_get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
