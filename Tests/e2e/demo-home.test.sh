#!/usr/bin/env bash
# The demo home of `./run.sh demo` holds real repositories in every state the map tells apart.
set -euo pipefail
home=$TOLVANE_E2E_DIR/demo
"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$home" >/dev/null
failures=0
expect() { # expect WHAT ACTUAL EXPECTED
  if [[ $2 == "$3" ]]; then echo "ok - $1"; else echo "not ok - $1: got '$2', expected '$3'"; failures=$((failures + 1)); fi
}
counts() { git -C "$1" rev-list --left-right --count HEAD...@{upstream} | tr '\t' ' '; }
dirty() { [[ -n $(git -C "$1" status --porcelain) ]] && echo dirty || echo clean; }

expect "clean and in step" "$(dirty "$home/至关重要/星图") $(counts "$home/至关重要/星图")" "clean 0 0"
expect "dirty" "$(dirty "$home/至关重要/潮汐")" "dirty"
expect "ahead" "$(counts "$home/至关重要/灯塔")" "2 0"
expect "behind" "$(counts "$home/至关重要/航线")" "0 3"
expect "ahead and behind" "$(counts "$home/至关重要/信标")" "1 2"
expect "dirty and ahead" "$(dirty "$home/重要不可删除/归档脚本") $(counts "$home/重要不可删除/归档脚本")" "dirty 1 0"
expect "no remote" "$(git -C "$home/至关重要的lab/rover" remote)" ""
expect "nested working copy" "$(git -C "$home/至关重要的lab/实验台/app/server" rev-parse --show-toplevel)" \
       "$home/至关重要的lab/实验台/app/server"
expect "nested folder itself is no repository" "$([[ -e $home/至关重要的lab/实验台/.git ]] && echo git || echo none)" "none"
expect "no commits" "$(git -C "$home/至关重要的lab/空仓" rev-list --all | wc -l)" "0"
expect "no git" "$([[ -e $home/重要不可删除/相册/.git || -e $home/至关重要的lab/草稿/.git ]] && echo git || echo none)" "none"
expect "a dozen projects" "$(find "$home"/至关重要 "$home"/至关重要的lab "$home"/重要不可删除 -mindepth 1 -maxdepth 1 -type d | wc -l)" "13"
expect "chinese subjects" "$(git -C "$home/至关重要/灯塔" log -1 --format=%s)" "修正夜间模式配色"
expect "a place for every project" "$(node -e 'const l = require(process.argv[1]); console.log(l.length, l.every((s) => typeof s.path === "string" && Number.isFinite(s.latitude) && Number.isFinite(s.longitude) && s.placeLabel))' "$home/.local/share/Tolvane/project-geo.json")" "13 true"
expect "a second run refuses to overwrite" "$("$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$home" 2>/dev/null && echo ran || echo refused)" "refused"
echo "$((15 - failures)) passed, $failures failed"
((failures == 0))
