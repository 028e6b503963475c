#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get and sudo
# that play a machine: which packages are installed, what apt's simulation
# would remove, and a lock that another package manager holds.
#   install_deps_test.sh <source folder>
set -u
script="$1/scripts/install-deps.sh"
fail() { echo "FAILED: $*"; exit 1; }
work="$(mktemp -d /tmp/vx_install_deps_XXXXXX)" || fail "no temporary folder"
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf -- "$work"' EXIT
mkdir "$work/bin"
# Installed: the packages named in $work/installed. The simulation removes
# hunspell-de-de-frami for hunspell-de-de, as Debian's apt does. Every other
# call is noted in $work/apt.log.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
grep -qx "${@: -1}" "$FAKE_ROOT/installed" && echo "install ok installed"
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
if [[ " $* " == *" -s "* ]]; then
  for p in "$@"; do
    [ "$p" = hunspell-de-de ] && grep -qx hunspell-de-de-frami "$FAKE_ROOT/installed" &&
      echo "Remv hunspell-de-de-frami [1:7.5.0-1]"
    [[ "$p" == -* || "$p" == install ]] || echo "Inst $p"
  done
  exit 0
fi
echo "$*" >>"$FAKE_ROOT/apt.log"
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod 755 "$work/bin/"*
touch "$work/lock"
export FAKE_ROOT="$work" VOCABRIX_APT_LOCKS="$work/lock" PATH="$work/bin:$PATH"

# The install line the script gave apt-get ("" when none).
install_line() { grep ' install ' "$work/apt.log"; }
run() { : >"$work/apt.log"; bash "$script" "$@" >"$work/out.log" 2>&1 || fail "install-deps.sh $* failed: $(cat "$work/out.log")"; }

# A bare machine: `run` installs the program's packages and none of the tests'.
: >"$work/installed"
run run
line="$(install_line)"
for p in libgtk-3-dev cmake xvfb; do [[ " $line " == *" $p "* ]] || fail "run set without $p: $line"; done
for p in googletest libgtest-dev xdotool linux-perf clang hunspell-en-us desktop-file-utils; do
  [[ " $line " == *" $p "* ]] && fail "run set installs the test package $p"
done
[[ " $line " == *" --no-remove "* ]] || fail "apt-get install may remove packages: $line"
run test
for p in libgtk-3-dev googletest xdotool linux-perf clang hunspell-de-de desktop-file-utils; do
  [[ " $(install_line) " == *" $p "* ]] || fail "test set without $p"
done

# Everything there: apt is not asked at all.
bash -c "source <(sed -n '/^run_packages=(/,/^)/p;/^test_packages=(/,/^)/p' '$script'); \
  printf '%s\n' \"\${run_packages[@]}\" \"\${test_packages[@]}\"" | grep -v '^#' >"$work/installed"
run test
[ -s "$work/apt.log" ] && fail "apt-get was called with nothing missing: $(cat "$work/apt.log")"

# The alternative German dictionary: hunspell-de-de is left out, named with
# the package it would remove, and the rest is installed.
grep -vx -e hunspell-de-de -e xdotool "$work/installed" >"$work/i" && mv "$work/i" "$work/installed"
echo hunspell-de-de-frami >>"$work/installed"
run test
grep -q "Not installing hunspell-de-de: it would remove the installed hunspell-de-de-frami" "$work/out.log" ||
  fail "no line names both packages: $(cat "$work/out.log")"
[[ " $(install_line) " == *" hunspell-de-de "* ]] && fail "hunspell-de-de was installed over hunspell-de-de-frami"
[[ " $(install_line) " == *" xdotool "* ]] || fail "the other missing package was not installed"
echo xdotool >>"$work/installed"
run test
[ -s "$work/apt.log" ] && fail "only the left-out package missing, yet apt-get was called: $(cat "$work/apt.log")"

# Another package manager holds the lock: the script says it waits, calls no
# apt-get meanwhile and goes on once the lock is free.
grep -vx xdotool "$work/installed" >"$work/i" && mv "$work/i" "$work/installed"
: >"$work/apt.log"
flock "$work/lock" -c "touch '$work/held'; while [ ! -e '$work/release' ]; do sleep 0.1; done" &
holder=$!
while [ ! -e "$work/held" ]; do sleep 0.1; done
bash "$script" test >"$work/out.log" 2>&1 &
installer=$!
until grep -q "Waiting for another package manager" "$work/out.log"; do
  kill -0 "$installer" 2>/dev/null || fail "the script ended without waiting: $(cat "$work/out.log")"
  sleep 0.1
done
[ -s "$work/apt.log" ] && fail "apt-get was called while the lock was held"
touch "$work/release"
wait "$installer" || fail "the script failed after the lock was freed: $(cat "$work/out.log")"
[[ " $(install_line) " == *" xdotool "* ]] || fail "nothing installed after the wait"
echo "install-deps.sh: the two sets, no call when nothing is missing, the left-out package and the wait all right"
