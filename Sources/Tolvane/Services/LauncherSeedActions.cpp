/*
 * Builds the eight built-in launcher actions that LauncherCatalog shows ahead of the user's own
 * unless they are hidden. Each action is one aggregate initializer carrying its id, title,
 * description, protocol, Alt badge, tags, combo flag and checklist steps. A few shell snippets are
 * shared between an action's address and one of its step commands, so both always show the same
 * text.
 */
#include "LauncherCatalog.h"

namespace {
using Step = LauncherStep;

// An absent step note or command, to keep the Step initializers short.
std::optional<QString> none() {
    return std::nullopt;
}
// Decodes a UTF-8 literal, so the Chinese notes reach QString intact.
std::optional<QString> text(const char *value) {
    return QString::fromUtf8(value);
}

// Scribbon's local HTTP API, on the loopback interface only.
const QString scribbonLocalAPI = QStringLiteral("http://127.0.0.1:6131");
// Used as both the action's address and the text of its step s2. It visits each first-level folder
// under the lab directory and prints a header and the short status only for folders that hold a
// .git entry.
const QString labStatusScan = QStringLiteral(
    R"(cd ~/至关重要的lab && for d in */; do [ -d "$d/.git" ] && echo "=== $d ===" && git -C "$d" status -sb; done)");
// The pipeline's status is that of the final echo, so it exits 0 and prints "done" even when no
// process held the port; kill's complaints go to /dev/null.
const QString killVitePort = QStringLiteral("lsof -ti :5173 | xargs kill -9 2>/dev/null; echo done");
} // namespace

// Append order gives the badges Alt+1 to Alt+8 in turn, and the ids are the keys that stored
// ticked steps are kept under, so renaming an id leaves that action's saved ticks behind.
QList<LauncherAction> LauncherCatalog::seedActions() {
    QList<LauncherAction> actions;

    // kmMacro with the combo flag and the "连招" tag, so it shows under both combo and external. Its
    // step commands are only displayed, never run.
    actions.append({QStringLiteral("combo-desk-morning"),
                    QStringLiteral("晨间作战台连招"),
                    QStringLiteral("一键拉起Halvex + Scribbon + 终端分屏，进入上午交付节奏。"),
                    LauncherProtocol::kmMacro,
                    text("Alt+1"),
                    QStringLiteral("Tolvane"),
                    0,
                    QStringLiteral("kmtrigger://macro=Morning%20Halvex"),
                    std::nullopt,
                    {QStringLiteral("连招"), QStringLiteral("晨间")},
                    true,
                    {
                        Step{QStringLiteral("s1"), QStringLiteral("确认外接屏排列为「地图左 / IDE 右」"),
                             text("勿颠倒主屏，避免 AX 置顶错位"), none()},
                        Step{QStringLiteral("s2"), QStringLiteral("触发 KM：Morning Halvex"), none(), none()},
                        Step{QStringLiteral("s3"), QStringLiteral("核对 Scribbon Local API 端口"),
                             text("默认 6131，勿占用"), text("lsof -i :6131 | head")},
                        Step{QStringLiteral("s4"), QStringLiteral("打开今日 Evertally 追加条"),
                             text("只记变更事实"), none()},
                    }});

    // A shell action tagged "SOP", so it shows under sop as well as under all. A triggered snippet
    // is stopped after shellTimeLimitMs, and only the last shellOutputLimit bytes of its output
    // are kept.
    actions.append(
        {QStringLiteral("sh-git-status-lab"),
         QStringLiteral("扫描 lab 脏仓库"),
         QStringLiteral("对 ~/至关重要的lab 下一级目录快速 git status，防遗忘未提交。"),
         LauncherProtocol::shell,
         text("Alt+2"),
         QStringLiteral("至关重要的lab"),
         0,
         labStatusScan,
         std::nullopt,
         {QStringLiteral("SOP"), QStringLiteral("git")},
         false,
         {
             Step{QStringLiteral("s1"), QStringLiteral("确认当前终端代理已关闭（国内仓）"),
                  text("避免 HTTPS 超时误判脏状态"), text("echo $https_proxy")},
             Step{QStringLiteral("s2"), QStringLiteral("执行扫描脚本"), text("输出仅看 status -sb"),
                  labStatusScan},
             Step{QStringLiteral("s3"), QStringLiteral("有脏仓则记入今日备忘，不强制提交"), none(), none()},
         }});

    // trigger refuses a shortcuts address that is not a URL, so spaces in the shortcut name stay
    // percent-encoded as %20.
    actions.append({QStringLiteral("sc-focus-mode"),
                    QStringLiteral("专注模式 · 系统快捷指令"),
                    QStringLiteral("调用系统快捷指令关闭通知并切深色，进入写作/代码专注。"),
                    LauncherProtocol::shortcuts,
                    text("Alt+3"),
                    QStringLiteral("Shortcuts"),
                    0,
                    QStringLiteral("shortcuts://run-shortcut?name=Focus%20Halvex"),
                    std::nullopt,
                    {QStringLiteral("外部")},
                    false,
                    {
                        Step{QStringLiteral("s1"), QStringLiteral("确认快捷指令 App 已授权自动化"),
                             text("首次需在系统设置放行"), none()},
                        Step{QStringLiteral("s2"), QStringLiteral("运行 Focus Halvex"),
                             text("名称需与快捷指令库完全一致"), none()},
                        Step{QStringLiteral("s3"), QStringLiteral("检查勿扰状态指示灯"), none(), none()},
                    }});

    // Shows only under window: its "窗口" tag plays no part in any category test. Step s3 appends
    // the local API base to both its title and its command, and "|| true" makes that command end
    // with status 0 even when curl fails.
    actions.append(
        {QStringLiteral("ax-scribbon"),
         QStringLiteral("前置 Scribbon 主窗"),
         QStringLiteral("精确激活 Scribbon，避免被 Electron 幽灵窗抢走焦点。"),
         LauncherProtocol::axWindow,
         text("Alt+4"),
         QStringLiteral("Scribbon"),
         0,
         QStringLiteral("ax://app/scribbon"),
         std::nullopt,
         {QStringLiteral("窗口")},
         false,
         {
             Step{QStringLiteral("s1"), QStringLiteral("确认 Scribbon 已启动"), text("未启动则先开 App"),
                  none()},
             Step{QStringLiteral("s2"), QStringLiteral("AX 前置主窗"), text("忽略「未命名」辅助窗"), none()},
             Step{QStringLiteral("s3"), QStringLiteral("核对 Local API ") + scribbonLocalAPI, none(),
                  QStringLiteral("curl -s -o /dev/null -w '%{http_code}' ") + scribbonLocalAPI +
                      QStringLiteral("/api/v1 || true")},
         }});

    // sopOnly, and also tagged "SOP", so either test alone places it under sop. Of the eight seeds
    // it has the most steps, five.
    actions.append(
        {QStringLiteral("sop-deploy-bt"),
         QStringLiteral("宝塔发布核对单"),
         QStringLiteral("纯 SOP：上线前必过清单，不执行录制宏，只防遗忘。"),
         LauncherProtocol::sopOnly,
         text("Alt+5"),
         QStringLiteral("BT Deploy"),
         0,
         QStringLiteral("sop://bt-deploy-checklist"),
         std::nullopt,
         {QStringLiteral("SOP")},
         false,
         {
             Step{QStringLiteral("s1"), QStringLiteral("确认目标环境（prod / pre / test）"),
                  text("禁止凭记忆切换"), none()},
             Step{QStringLiteral("s2"), QStringLiteral("核对 Evertally 域名/端口条目"), text("密钥不写明文"),
                  none()},
             Step{QStringLiteral("s3"), QStringLiteral("构建产物 hash 记入发布单"), text("UTF-8 无 BOM"),
                  text("shasum -a 256 ./dist/* 2>/dev/null | head")},
             Step{QStringLiteral("s4"), QStringLiteral("回源健康检查"), text("先预发后生产"), none()},
             Step{QStringLiteral("s5"), QStringLiteral("回写 Evertally 变更一行"), none(), none()},
         }});

    // The second combo: both the flag and the "连招" tag are set, as for the morning combo.
    actions.append({QStringLiteral("combo-ship-h5"),
                    QStringLiteral("H5 落地页连招"),
                    QStringLiteral("打开海外落地页工程 + 预览端口 + 相关快捷指令截图流。"),
                    LauncherProtocol::kmMacro,
                    text("Alt+6"),
                    QStringLiteral("Pelmora"),
                    0,
                    QStringLiteral("kmtrigger://macro=H5%20Landing%20Ship"),
                    std::nullopt,
                    {QStringLiteral("连招"), QStringLiteral("H5")},
                    true,
                    {
                        Step{QStringLiteral("s1"), QStringLiteral("切到「重要不可删除/Pelmora」"), none(),
                             text("xdg-open ~/重要不可删除/Pelmora")},
                        Step{QStringLiteral("s2"), QStringLiteral("触发 KM H5 Landing Ship"), none(), none()},
                        Step{QStringLiteral("s3"), QStringLiteral("浏览器只留预览页一窗"),
                             text("关掉多余调试窗降低 AX 噪音"), none()},
                    }});

    // Its "Shell" tag matches no category test, and the shell protocol has none of its own, so
    // this action shows only under all.
    actions.append(
        {QStringLiteral("sh-port-kill-5173"),
         QStringLiteral("释放 Vite 5173"),
         QStringLiteral("查出并结束占用 5173 的进程，避免本地预览起不来。"),
         LauncherProtocol::shell,
         text("Alt+7"),
         QStringLiteral("localhost:5173"),
         0,
         killVitePort,
         std::nullopt,
         {QStringLiteral("Shell")},
         false,
         {
             Step{QStringLiteral("s1"), QStringLiteral("确认不是在生产机执行"), text("仅本机开发"),
                  text("hostname")},
             Step{QStringLiteral("s2"), QStringLiteral("列出占用"), none(), text("lsof -i :5173 || true")},
             Step{QStringLiteral("s3"), QStringLiteral("结束进程"), text("kill -9"), killVitePort},
         }});

    // Shows under external by its shortcuts protocol and under sop by its "SOP" tag; "外部" is not a
    // tag that any category tests.
    actions.append({QStringLiteral("sc-screenshot-sop"),
                    QStringLiteral("交付截图归档"),
                    QStringLiteral("快捷指令：截屏 → 命名 → 丢进今日交付文件夹。"),
                    LauncherProtocol::shortcuts,
                    text("Alt+8"),
                    QStringLiteral("Shortcuts"),
                    0,
                    QStringLiteral("shortcuts://run-shortcut?name=Ship%20Screenshot"),
                    std::nullopt,
                    {QStringLiteral("外部"), QStringLiteral("SOP")},
                    false,
                    {
                        Step{QStringLiteral("s1"), QStringLiteral("框选交付界面，避开密钥"), none(), none()},
                        Step{QStringLiteral("s2"), QStringLiteral("运行 Ship Screenshot"), none(), none()},
                        Step{QStringLiteral("s3"), QStringLiteral("核对文件名含日期与环境"),
                             text("例 2026-11-27-prod"), none()},
                    }});
    // A new list is built on each call, so callers may change it freely.
    return actions;
}
