# Sourced by end-to-end tests that start X clients beside Tolvane (after sandbox-home.sh): the
# clients' pids kept in a file (they often start inside command substitutions, i.e. subshells)
# and ended on exit, a failure that shows Tolvane's log, polling, and the active window.
pidfile=$dir/client-pids
: >"$pidfile"
trap 'kill $(cat "$pidfile") 2>/dev/null || true' EXIT
fail() {
  echo "FAIL: $*" >&2
  tail -n 40 "$dir/tolvane.log" >&2 2>/dev/null || true
  exit 1
}
# Polls a command until it succeeds (about 20 s at most).
until_ok() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p' | xargs printf '%d\n' 2>/dev/null; }
active_is() { [[ $(active) == "$1" ]]; }
managed() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q Normal; }
