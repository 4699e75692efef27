# Sourced by the end-to-end tests: a fresh home of the test's own under $TOLVANE_E2E_DIR/NAME,
# with the XDG data and config folders inside it and a private runtime folder; `dir` names it.
dir=$TOLVANE_E2E_DIR/$1
export HOME=$dir/home XDG_DATA_HOME=$dir/home/.local/share XDG_CONFIG_HOME=$dir/home/.config \
       XDG_RUNTIME_DIR=$dir/runtime GSETTINGS_BACKEND=memory
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
