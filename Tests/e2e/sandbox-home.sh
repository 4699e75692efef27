# Sourced by the end-to-end tests: a fresh home of the test's own under $TOLVANE_E2E_DIR/NAME,
# with the XDG data and config folders inside it and a private runtime folder; `dir` names it.
dir=$TOLVANE_E2E_DIR/$1
export HOME=$dir/home XDG_DATA_HOME=$dir/home/.local/share XDG_CONFIG_HOME=$dir/home/.config \
       XDG_RUNTIME_DIR=$dir/runtime GSETTINGS_BACKEND=memory
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Prints the first visible window that `xdotool search` finds with ARGS, waiting up to SECONDS.
# xdotool aborts on an X error when a window it is looking at disappears mid-search (a tooltip or
# a start-up window), so the search is retried rather than trusted to run once.
find_window() {
  local seconds=$1 found=
  shift
  for _ in $(seq $((seconds * 10))); do
    found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1 || true)
    [[ -n $found ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
