#!/usr/bin/env bash
# The installed program: installs this build with DESTDIR into a temporary
# staging folder, checks the files, the desktop entry and the icon, starts
# the installed program twice as the user nobody (who cannot write its
# folder) and removes it again with the uninstall script.
#   installed_program_test.sh <cmake> <build folder> <source folder>
# First start: the Preferences window opens; its Save must write the user's
# config folder. Second start: the saved settings are read back (no
# Preferences window holds the main window) and F1 opens the manual from the
# installed data folder, through a stand-in for xdg-open that notes the URL.
set -u
cmake="$1" build="$2" source="$3"
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "needs root to start the program as another user (runuser)"
command -v runuser >/dev/null || skip "runuser (util-linux) is missing"
id nobody >/dev/null 2>&1 || skip "there is no user nobody"
for tool in xvfb-run xdotool desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh test"
done

work="$(mktemp -d /tmp/vx_installed_XXXXXX)" || fail "no temporary folder"
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf -- "$work"
}
trap cleanup EXIT
chmod 755 "$work"
stage="$work/stage" prefix=/usr/local home="$work/home" fakebin="$work/bin"
installed="$stage$prefix"

# ---- install -------------------------------------------------------------------------------------
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
manifest="$build/install_manifest.txt"
for f in bin/vocabrix share/vocabrix/Vocabrix_manual_V40.html share/applications/vocabrix.desktop \
         share/icons/hicolor/32x32/apps/vocabrix.png; do
  [ -s "$installed/$f" ] || fail "$prefix/$f was not installed"
  grep -qx "$prefix/$f" "$manifest" || fail "$prefix/$f is missing from $manifest"
done
[ -x "$installed/bin/vocabrix" ] || fail "the installed program is not executable"
cmp -s "$installed/share/vocabrix/Vocabrix_manual_V40.html" "$source/docs/Vocabrix_manual_V40.html" ||
  fail "the installed manual differs from docs/Vocabrix_manual_V40.html"
desktop="$installed/share/applications/vocabrix.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx "Exec=\"$prefix/bin/vocabrix\"" "$desktop" || fail "the desktop entry does not start $prefix/bin/vocabrix"
grep -qx "Icon=vocabrix" "$desktop" || fail "the desktop entry does not name the icon vocabrix"
# A PNG of 32 x 32 pixels for the hicolor size it is filed under.
header="$(od -An -tx1 -N24 "$installed/share/icons/hicolor/32x32/apps/vocabrix.png" | tr -d ' \n')"
[ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
[ "${header:32:16}" = 0000002000000020 ] || fail "the icon is not 32 x 32"

# ---- the program as nobody -------------------------------------------------------------------------
mkdir -p "$home" "$fakebin"
chown nobody "$home"
cat >"$fakebin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$1" > "$HOME/opened.tmp" && mv "$HOME/opened.tmp" "$HOME/opened.txt"
OPENER
chmod 755 "$fakebin/xdg-open"
runuser -u nobody -- test -w "$installed/bin" && skip "nobody can write $installed/bin here"

# The session of one start: runs as nobody under its own virtual X server.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
program="$1" step="$2"
fail() { echo "FAILED: $*"; kill "$pid" 2>/dev/null; exit 1; }
# Waits until the command succeeds while the program runs; the bound only
# ends a session that went wrong.
wait_for() {
  local what="$1" give_up=$((SECONDS + 300)); shift
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $what"
    [ "$SECONDS" -lt "$give_up" ] || fail "no $what"
    sleep 0.1
  done
}
window_named() { xdotool search --onlyvisible --name "$1" | head -1 | grep -q .; }
# True when the file has appeared within a second.
appeared() {
  for _ in $(seq 10); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
click_save_then_saved() {
  local wid WIDTH HEIGHT
  wid="$(xdotool search --onlyvisible --name '^Preferences$' | head -1)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove --window "$wid" $((WIDTH / 2 - 64)) $((HEIGHT - 32)) click 1
  appeared "$HOME/.config/vocabrix/kwx4.prefs"
}
press_f1_then_opened() {
  local wid
  wid="$(xdotool search --onlyvisible --name '^Vocabrix V' | head -1)"
  xdotool windowfocus --sync "$wid" key F1
  appeared "$HOME/opened.txt"
}
"$program" >"$HOME/program_$step.log" 2>&1 &
pid=$!
case "$step" in
  first)
    wait_for "Preferences window" window_named '^Preferences$'
    # Save is the first of the three buttons centred at the bottom (44 x 44,
    # 20 apart, 10 above the bottom edge). A click that comes while the window
    # is still being laid out is lost: it is repeated until the file is there.
    wait_for "kwx4.prefs in ~/.config/vocabrix after a click on Save" click_save_then_saved
    ;;
  second)
    wait_for "main window" window_named '^Vocabrix V'
    # F1 is repeated until the opener has run, for the same reason.
    wait_for "the manual opened by F1" press_f1_then_opened
    ;;
esac
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
SESSION
chmod 755 "$work/session.sh"
run_session() {
  runuser -u nobody -- env -i HOME="$home" PATH="$fakebin:/usr/bin:/bin" LANG=C.UTF-8 \
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" NO_AT_BRIDGE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" "$installed/bin/vocabrix" "$1" ||
    { cat "$home/program_$1.log" 2>/dev/null; fail "the $1 start as nobody went wrong"; }
}
run_session first
[ -e "$installed/bin/settings" ] && fail "the program wrote settings/ into its read-only folder"
head -c 2 "$home/.config/vocabrix/kwx4.prefs" | grep -qx 41 || fail "kwx4.prefs does not start with the format line"
run_session second
expected="file:///$installed/share/vocabrix/Vocabrix_manual_V40.html"
[ "$(cat "$home/opened.txt")" = "$expected" ] || fail "F1 opened $(cat "$home/opened.txt"), not $expected"

# ---- uninstall -------------------------------------------------------------------------------------
DESTDIR="$stage" bash "$source/scripts/uninstall.sh" "$manifest" >/dev/null || fail "uninstall.sh failed"
left="$(find "$stage" -type f)"
[ -z "$left" ] || fail "uninstall left: $left"
[ -e "$installed/share/vocabrix" ] && fail "uninstall left the data folder share/vocabrix"
echo "installed program: files, desktop entry, icon, settings in ~/.config/vocabrix, manual and uninstall all right"
exit 0
