#!/usr/bin/env bash
# The real editor on a real X server: it opens a pack given on the command line, renders, saves it
# with Ctrl+S and quits with Ctrl+Q; the saved pack must be the bytes the command-line tool writes.
# Usage: editor_smoke_test.sh EDITOR CLI PACK
set -euo pipefail
editor=$1 cli=$2 pack=$3
# The private X server comes from xvfb-run, as for the intro's test: it starts above the displays a
# desktop uses and gives the server a cookie, so a display or credentials the machine already has
# cannot be met by mistake. -noreset keeps the server as it is when the editor's connection closes.
if [ -z "${WF_SMOKE_DISPLAY_READY:-}" ]; then
  WF_SMOKE_DISPLAY_READY=1 exec xvfb-run -a -e /dev/stderr \
    -s "-screen 0 1280x900x24 -nolisten tcp -noreset" "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$pack" "$work/pack.wsc"
"$cli" resave "$pack" -o "$work/expected.wsc"
export QT_QPA_PLATFORM=xcb HOME=$work \
  XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
# The editor's window, in $window, once it shows.
wait_for_window() {
  window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "^pack.wsc.*Wobbleforge" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "the editor's window did not appear"
  cat "$work/editor.log"
  exit 1
}
"$editor" "$work/pack.wsc" >"$work/editor.log" 2>&1 &
app=$!
# Wait for the window, then give it the keyboard.
wait_for_window
sleep 2
# A pack that was opened is saved again over itself; nothing was edited, so no question is asked.
rm "$work/pack.wsc"
# Without a window manager the keyboard goes where the focus is put by hand.
# While the loaded pack's textures are made (slowly on a busy machine or in the sanitizer build)
# the editor takes no keys: Ctrl+S is pressed again until the pack is written.
for _ in $(seq 120); do
  xdotool windowfocus --sync "$window" key ctrl+s 2>/dev/null || true
  for _ in $(seq 5); do [ -f "$work/pack.wsc" ] && break 2; sleep 0.1; done
done
xdotool key ctrl+q
for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "the editor did not quit on Ctrl+Q"; exit 1; fi
# Its exit status counts too: a sanitizer's report at exit makes it fail.
if ! wait "$app"; then echo "the editor failed at its end"; cat "$work/editor.log"; exit 1; fi
app=""
cmp "$work/pack.wsc" "$work/expected.wsc"
echo "editor smoke test: saved pack equals the command-line tool's"

# Ended by SIGTERM with unsaved changes, the editor keeps them for the next start and ends.
"$editor" "$work/pack.wsc" >"$work/editor.log" 2>&1 &
app=$!
wait_for_window
# The 3D view has the keyboard: Tab gives the modifier its next kind. Keys are pressed until the
# title marks the pack changed: while the loaded pack's textures are made (slowly on a busy
# machine) the editor takes no keys.
for _ in $(seq 600); do
  xdotool windowfocus --sync "$window" key Tab 2>/dev/null || true
  sleep 0.2
  case "$(xdotool getwindowname "$window" 2>/dev/null)" in pack.wsc\**) break ;; esac
done
case "$(xdotool getwindowname "$window" 2>/dev/null)" in
  pack.wsc\**) ;;
  *) echo "the editor took no key: $(xdotool getwindowname "$window")"; exit 1 ;;
esac
kill -TERM "$app"
for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "the editor ignored SIGTERM"; exit 1; fi
app=""
[ -s "$work/state/wobbleforge/recovery/recovery.wsc" ] ||
  { echo "the unsaved change was not kept"; cat "$work/editor.log"; exit 1; }
echo "editor smoke test: the editor ends on SIGTERM and keeps the unsaved change"

# The full-screen player ends on SIGTERM and on SIGINT, at once.
for signal in TERM INT; do
  # A shell starts background jobs with SIGINT ignored; perl (always on Debian) gives the player
  # the default a terminal's Ctrl+C meets.
  SDL_AUDIODRIVER=dummy perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV' \
    "$editor" --play "$work/pack.wsc" >"$work/player.log" 2>&1 &
  app=$!
  sleep 2
  kill -0 "$app" || { echo "the player ended before the signal"; cat "$work/player.log"; exit 1; }
  kill -"$signal" "$app"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then echo "the player ignored SIG$signal"; exit 1; fi
  app=""
done
echo "editor smoke test: the player ends on SIGTERM and SIGINT"
