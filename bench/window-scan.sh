#!/usr/bin/env bash
# Benchmark, run by hand: CPU cost of the window list's periodic refresh with 30 real windows.
#   bench/window-scan.sh            (after scripts/build.sh; uses ./build)
# Starts its own Xvfb + openbox (Tests/e2e/with-xvfb.sh), opens 30 windows (xterm and xclock),
# then measures one scan of Tolvane's window catalog and, as the baseline in the same run, the
# same facts read with xprop (the client list, then each window's properties). Both are printed as
# a fraction of one core at the 2.5-second refresh interval; the target for Tolvane is below 1%.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${TOLVANE_BUILD_DIR:-build}")

if [[ ${1:-} != inside ]]; then
  cmake --build "$build_dir" --target window-scan-bench -j2 >/dev/null
  TOLVANE_BUILD_DIR=$build_dir exec Tests/e2e/with-xvfb.sh "$0" inside
fi

export GSETTINGS_BACKEND=memory
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
for i in $(seq 15); do
  xterm -title "bench term $i" 2>/dev/null & pids+=($!)
  xclock 2>/dev/null & pids+=($!)
done
for _ in $(seq 200); do
  (($(xprop -root _NET_CLIENT_LIST_STACKING | tr ',' '\n' | wc -l) >= 30)) && break
  sleep 0.1
done

rounds=200
tolvane=$("$build_dir/bench/window-scan-bench" "$rounds" 2>/dev/null)
windows=$(node -p "JSON.parse(process.argv[1]).windows" "$tolvane")
tolvane_cpu=$(node -p "JSON.parse(process.argv[1]).cpuSecondsPerScan" "$tolvane")

# Baseline: the list and each window's properties through xprop, CPU time of all its processes.
baseline_rounds=10
baseline_scan() {
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    xprop -id "$id" _NET_WM_PID _NET_WM_NAME WM_NAME WM_CLASS _NET_WM_WINDOW_TYPE _NET_WM_STATE \
      _NET_WM_DESKTOP _NET_WM_WINDOW_OPACITY _NET_FRAME_EXTENTS >/dev/null
  done
}
# The time keyword counts the CPU time of every process the loop starts.
TIMEFORMAT='%U %S'
{ time for _ in $(seq "$baseline_rounds"); do baseline_scan; done; } 2>"$TOLVANE_E2E_DIR/baseline-time"
read -r baseline_user baseline_sys <"$TOLVANE_E2E_DIR/baseline-time"
baseline_cpu=$(node -p "($baseline_user + $baseline_sys) / $baseline_rounds")

node -e '
  const [windows, tolvane, baseline] = process.argv.slice(1).map(Number);
  const share = s => (100 * s / 2.5).toFixed(3) + "% of one core";
  console.log(`windows listed by Tolvane: ${windows} (30 opened)`);
  console.log(`Tolvane scan:  ${(tolvane * 1000).toFixed(3)} ms CPU per scan = ${share(tolvane)} at 2.5 s`);
  console.log(`xprop baseline: ${(baseline * 1000).toFixed(3)} ms CPU per scan = ${share(baseline)} at 2.5 s`);
  console.log(`ratio Tolvane / baseline: ${(tolvane / baseline).toFixed(4)}`);
  console.log(tolvane / 2.5 < 0.01 ? "target met: below 1% of one core" : "TARGET MISSED: 1% of one core");
' "$windows" "$tolvane_cpu" "$baseline_cpu"
