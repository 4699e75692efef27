#!/usr/bin/env bash
# Creates a demo home for Tolvane in DIR: real git repositories under the three scan roots in
# every state the map tells apart (clean, dirty, ahead, behind, both, nested working copy, no
# commits, no git). Upstreams are local bare repositories in DIR/.demo-remotes; places on the
# map come from DIR/.local/share/Tolvane/project-geo.json (XDG_DATA_HOME=DIR/.local/share).
#   scripts/make-demo-home.sh DIR
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 DIR" >&2; exit 2; }
home=$(mkdir -p "$1" && cd "$1" && pwd)
for root in 至关重要 至关重要的lab 重要不可删除; do
  [[ ! -e $home/$root ]] || { echo "$home/$root already exists" >&2; exit 1; }
done
remotes=$home/.demo-remotes

# Identity and settings for these repositories only; the user's git configuration is not read.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=林晓 GIT_AUTHOR_EMAIL=lin@tolvane.invalid
export GIT_COMMITTER_NAME=林晓 GIT_COMMITTER_EMAIL=lin@tolvane.invalid
git_() { git -c init.defaultBranch=main -c commit.gpgsign=false "$@"; }

# commit DIR HOURS_AGO SUBJECT: changes a file and commits it with that age.
commit() {
  local dir=$1 age=$2 subject=$3 when
  when=$(date -d "-$age hours" '+%Y-%m-%dT%H:%M:%S%z')
  printf '%s\n' "$subject" >>"$dir/CHANGELOG.md"
  git_ -C "$dir" add -A
  GIT_AUTHOR_DATE=$when GIT_COMMITTER_DATE=$when git_ -C "$dir" commit -q -m "$subject"
}

# repo DIR: a repository with three commits of decreasing age (OLDEST hours ago first).
repo() {
  local dir=$1 oldest=${2:-200}
  mkdir -p "$dir"
  git_ -C "$dir" init -q
  printf '# %s\n' "$(basename "$dir")" >"$dir/README.md"
  commit "$dir" "$oldest" "初始化项目结构"
  commit "$dir" $((oldest / 2)) "补充使用说明"
  commit "$dir" $((oldest / 4 + 1)) "整理目录与脚本"
}

# published DIR: like repo, pushed to its own bare upstream and tracking it.
published() {
  local dir=$1 name
  name=$(basename "$dir")
  repo "$@"
  git_ init -q --bare "$remotes/$name.git"
  git_ -C "$dir" remote add origin "$remotes/$name.git"
  git_ -C "$dir" push -q -u origin main
}

# behind DIR N: N commits land upstream from another clone, then are fetched, not merged.
behind() {
  local dir=$1 n=$2 name other i
  name=$(basename "$dir")
  other=$(mktemp -d)
  git_ clone -q "$remotes/$name.git" "$other/clone"
  for ((i = 1; i <= n; i++)); do commit "$other/clone" $((i + 2)) "同事提交：修复第 $i 处问题"; done
  git_ -C "$other/clone" push -q origin main
  rm -rf "$other"
  git_ -C "$dir" fetch -q origin
}

core=$home/至关重要 lab=$home/至关重要的lab keep=$home/重要不可删除
mkdir -p "$core" "$lab" "$keep" "$remotes"

published "$core/星图" 300                         # clean, in step with its upstream
published "$core/潮汐" 90                          # dirty: a changed and an untracked file
printf '待办：调整潮位模型\n' >>"$core/潮汐/README.md"
printf 'draft\n' >"$core/潮汐/notes.txt"
published "$core/灯塔" 120                         # ahead by two
commit "$core/灯塔" 2 "新增灯塔亮度调节"
commit "$core/灯塔" 1 "修正夜间模式配色"
published "$core/航线" 400                         # behind by three
behind "$core/航线" 3
published "$core/信标" 60                          # ahead by one and behind by two
commit "$core/信标" 0 "本地实验：信号强度"
behind "$core/信标" 2

repo "$lab/rover" 30                               # clean, no remote
repo "$lab/O'Brien" 700                            # a name with a quote
mkdir -p "$lab/实验台/app"                           # nested working copy two levels down
printf '实验台的说明\n' >"$lab/实验台/说明.txt"
repo "$lab/实验台/app/server" 50
mkdir -p "$lab/空仓"                                # a repository without commits
git_ -C "$lab/空仓" init -q
mkdir -p "$lab/草稿"                                # no git at all
printf '随手记\n' >"$lab/草稿/想法.md"

published "$keep/档案" 2000                         # clean, old history
published "$keep/归档脚本" 150                      # dirty and ahead
commit "$keep/归档脚本" 5 "归档脚本支持增量模式"
printf 'tmp\n' >"$keep/归档脚本/scratch.log"
mkdir -p "$keep/相册"                               # no git
printf '相册目录\n' >"$keep/相册/README.txt"

# Places on the map, through the user's placement overrides (relative paths), so the demo
# spreads over a few cities instead of the automatic spots.
geo=$home/.local/share/Tolvane
mkdir -p "$geo"
place() { printf '{"path":"%s","placeLabel":"%s","latitude":%s,"longitude":%s}' "$@"; }
{
  printf '['
  place 至关重要/星图 "杭州 · 未来科技城" 30.2812 120.0085; printf ','
  place 至关重要/潮汐 "上海 · 陆家嘴" 31.2397 121.4998; printf ','
  place 至关重要/灯塔 "青岛 · 八大关" 36.054 120.353; printf ','
  place 至关重要/航线 "广州 · 珠江新城" 23.12 113.322; printf ','
  place 至关重要/信标 "北京 · 中关村" 39.9834 116.3162; printf ','
  place 至关重要的lab/rover "深圳 · 南山科技园" 22.5405 113.9345; printf ','
  place "至关重要的lab/O'Brien" "新加坡 · 滨海湾" 1.283 103.8545; printf ','
  place 至关重要的lab/实验台 "成都 · 高新区" 30.5728 104.0668; printf ','
  place 至关重要的lab/空仓 "西安 · 曲江" 34.204 108.982; printf ','
  place 至关重要的lab/草稿 "武汉 · 光谷" 30.505 114.4; printf ','
  place 重要不可删除/档案 "开普敦 · 海滨" -33.9249 18.4241; printf ','
  place 重要不可删除/归档脚本 "约翰内斯堡 · 桑顿" -26.1076 28.0545; printf ','
  place 重要不可删除/相册 "厦门 · 鼓浪屿" 24.446 118.067
  printf ']'
} >"$geo/project-geo.json"

echo "Demo home ready: $home"
