/*
 * Declares every command once in a static table that the parser, the help and the manual all read,
 * and looks commands up by name. The dashboard and summon run the windowed program directly. The
 * display-less commands are wrapped by headless(), which creates a QCoreApplication and passes the
 * parsed options only to commands whose signature takes them. Help runs without any application
 * object.
 */
#include "CommandTable.h"

#include "App/ActionsCommand.h"
#include "App/AppsCommand.h"
#include "App/CommandHelp.h"
#include "App/RootsOption.h"
#include "App/ScanCommand.h"
#include "App/StatusCommand.h"
#include "App/TolvaneApp.h"
#include "App/WindowsCommand.h"
#include "Services/Log.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <type_traits>

namespace {
// A display-less command runs on a plain QCoreApplication: it needs no display and opens no window.
// It is given the parsed options when it takes them.
template <typename Command> std::function<int(const CommandInvocation &)> headless(Command command) {
    // The command is copied into the lambda, which the static table keeps alive.
    return [command](const CommandInvocation &invocation) {
        installLogFormat();
        // With argc set to 1, Qt's own argument handling sees only the program name and none of
        // the command's options. This local must outlive app, because QCoreApplication keeps a
        // reference to it.
        int argc = 1;
        QCoreApplication app(argc, invocation.argv);
        // Chosen at compile time from the command's signature: runScanCommand takes the parser,
        // while runAppsCommand and runActionsCommand do not.
        if constexpr (std::is_invocable_v<Command, QCoreApplication &, const QCommandLineParser &>)
            return command(app, invocation.options);
        else
            return command(app);
    };
}
// Shared by scan and status; each table entry gets its own option object.
QCommandLineOption fetchOption() {
    return QCommandLineOption(
        QStringLiteral("fetch"),
        QStringLiteral("先获取各项目的上游远程（同时最多 4 个，每个最多 30 秒，从不提示输入）"));
}
} // namespace

const QList<CommandSpec> &commandTable() {
    // Built on the first call and kept for the life of the program, so pointers from findCommand
    // stay valid. The order here is the order of the help, the synopsis and the manual.
    static const QList<CommandSpec> table = {
        {.name = {},
         .arguments = {},
         .summary = QStringLiteral("打开仪表盘；已在运行时把它的窗口带到前面"),
         .details = QStringLiteral("每个用户只运行一个 Tolvane：再次启动只会把已打开的窗口带到前面，"
                                   "新进程随即以状态 0 退出。开启桌面底层模式时，它启动时不抢焦点。"),
         .options = {},
         .run =
             [](const CommandInvocation &invocation) {
                 // Runs the windowed program with the process's original argv, not the
                 // single-argument one that headless() uses.
                 return TolvaneApp::run(invocation.argv, TolvaneApp::Start::dashboard);
             }},
        {.name = QStringLiteral("scan"),
         .arguments = {},
         .summary = QStringLiteral("扫描项目目录，刷新缓存与地图位置，以 JSON 打印项目与动态"),
         .details = QStringLiteral("与地图页的完整刷新相同：写入项目缓存与位置文件，然后在标准输出打印一行 "
                                   "{\"projects\":[…],\"activityFeed\":[…]}。不需要显示器。"
                                   "给出 --root 时只扫描这些目录，不写项目缓存。"),
         .options = {RootsOption::option(), fetchOption()},
         .run = headless(runScanCommand)},
        {.name = QStringLiteral("status"),
         .arguments = {},
         .summary = QStringLiteral("列出还有未完成工作的项目：未提交、未推送、落后、贮藏、进行中的操作……"),
         .details = QStringLiteral("每个待处理的项目一行：它在主目录下的路径，然后用文字说明原因；只涉及某个"
                                   "分支（或多仓库目录中的某个仓库）的原因"
                                   "缩进列在下面。没有待办的项目不列出。只在终端上加颜色。退出状态：有项目待"
                                   "处理为 1，没有为 0，用法错误为 2，"
                                   "可用于提示符、定时任务或关机前的检查。在设置页或详情卡上「不再提醒」的原"
                                   "因不算。给出 --root 时只看这些目录下的项目。不写任何文件。"),
         .options = {QCommandLineOption(QStringLiteral("all"),
                                        QStringLiteral("也列出已完成的项目，以及标为「不再提醒」的原因")),
                     RootsOption::option(), fetchOption()},
         .run = headless(runStatusCommand)},
        {.name = QStringLiteral("windows"),
         .arguments = {},
         .summary = QStringLiteral("读取一次窗口列表，以 JSON 打印"),
         .details = QStringLiteral("打印 {\"windows\":[…],\"isAccessibilityTrusted\":…,"
                                   "\"isScreenCaptureTrusted\":…,\"canReadCGWindowNames\":…}。"
                                   "没有 X11 显示器时列表为空。"),
         .options = {},
         .run = headless(runWindowsCommand)},
        {.name = QStringLiteral("apps"),
         .arguments = {},
         .summary = QStringLiteral("列出已安装的应用及其运行状态，以 JSON 打印"),
         .details = QStringLiteral("打印 {\"apps\":[{\"id\":…,\"name\":…,\"url\":…,\"bundleIdentifier\":…,"
                                   "\"isRunning\":…,\"iconName\":…},…]}。没有窗口服务器时没有应用在运行。"),
         .options = {},
         .run = headless(runAppsCommand)},
        {.name = QStringLiteral("actions"),
         .arguments = {},
         .summary = QStringLiteral("列出启动器的全部动作（内置示例与你自己的），以 JSON 打印"),
         .details =
             QStringLiteral("打印 {\"actions\":[{\"id\":…,\"name\":…,\"protocolKind\":…,\"invokeURI\":…,"
                            "\"steps\":[…],\"triggerCount\":…,\"builtIn\":…},…]}。你自己的动作来自 "
                            "$XDG_CONFIG_HOME/Tolvane/launcher-actions.json；其中无效的条目在标准错误中"
                            "列出并跳过。不需要显示器。"),
         .options = {},
         .run = headless(runActionsCommand)},
        {.name = QStringLiteral("summon"),
         .arguments = {},
         .summary = QStringLiteral("唤起窗口调度台，与 Alt+Space 相同；未运行时先启动"),
         .details =
             QStringLiteral("请正在运行的 Tolvane 显示窗口页：搜索清空、窗口列表重新读取、选中第一张卡片、"
                            "搜索框获得焦点，然后立即退出。没有 Tolvane 在运行时启动一个并唤起它。"
                            "在抢不到 Alt+Space 的桌面上，把这个命令绑定到任意按键。"),
         .options = {},
         .run =
             [](const CommandInvocation &invocation) {
                 // Same windowed entry point as the dashboard; only the start mode differs.
                 return TolvaneApp::run(invocation.argv, TolvaneApp::Start::summon);
             }},
        {.name = QStringLiteral("help"),
         .arguments = QStringLiteral("[命令]"),
         .summary = QStringLiteral("显示帮助；给出命令名时只显示该命令的帮助"),
         .details = {},
         .options = {QCommandLineOption(QStringLiteral("man"), QStringLiteral("以 man(7) 格式打印手册页"))},
         .run = runHelpCommand},
    };
    return table;
}

// Linear search that returns the first entry whose name matches exactly. The empty name finds the
// dashboard, and an unknown name gives nullptr.
const CommandSpec *findCommand(const QString &name) {
    for (const CommandSpec &command : commandTable())
        if (command.name == name) return &command;
    return nullptr;
}
