/*
 * Renders the overall help, the per-command help and the tolvane(1) manual page from the command
 * table and the two global options, and it also implements the help command itself. Terminal help
 * pads its columns by display width. The manual passes every piece of text through roff(), which
 * escapes dots, quotes, backslashes and dashes and adds break points inside Chinese text. Usage
 * errors go through refuseUsage, which returns status 2.
 */
#include "CommandHelp.h"

#include "App/CommandTable.h"

#include <QCommandLineParser>
#include <QDate>
#include <QStringList>

#include <cstdio>

namespace {
const QString program = QStringLiteral("tolvane");

const QString description = QStringLiteral(
    "Tolvane 是开发者工作站上的暗色仪表盘：主页是一张地图，家目录下“至关重要”、“至关重要的lab”"
    "和“重要不可删除”中的每个项目都是其上的一个点，带着实时的 Git 状态；旁边是已保存动作的启动器、"
    "Alt+Space 唤起的窗口调度台、运行中的应用和设置页。");

// Shared by the overall help, the per-command help and the manual's EXIT STATUS section.
const QString exitStatus = QStringLiteral("退出状态：0 成功，1 失败，2 用法错误（未知的命令或选项）。");

// Environment and files, for the manual only.
const QList<std::pair<QString, QString>> environment = {
    {QStringLiteral("HOME"), QStringLiteral("项目目录所在的家目录。")},
    {QStringLiteral("XDG_CONFIG_HOME"),
     QStringLiteral("设置文件 Tolvane/Tolvane.conf 与登录时启动的 autostart/tolvane.desktop 所在目录，默认 "
                    "~/.config。")},
    {QStringLiteral("XDG_DATA_HOME"),
     QStringLiteral(
         "项目缓存 Tolvane/project-catalog-cache.json 与位置文件 Tolvane/project-geo.json 所在目录，"
         "默认 ~/.local/share。")},
    {QStringLiteral("XDG_RUNTIME_DIR"),
     QStringLiteral(
         "单实例套接字 tolvane-<hash>.socket 所在目录；再次启动与 summon 通过它找到正在运行的 Tolvane。")},
    {QStringLiteral("DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM"),
     QStringLiteral("仪表盘使用的显示器；scan、windows、apps 与 help 不需要显示器。")},
    {QStringLiteral("TOLVANE_STALL_TRACE"), QStringLiteral("设为 1 时，把主线程上超过阈值的停顿记入日志。")},
};

// Single-letter names get one dash and longer names get two, followed by the value name if there
// is one; for example, helpOption() gives "-h, --help" and the root option gives "--root 目录".
QString optionNames(const QCommandLineOption &option) {
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) text += QLatin1Char(' ') + option.valueName();
    return text;
}

// The dashboard's empty name adds nothing, so it shows as plain "tolvane"; the help command shows
// as "tolvane help [命令]".
QString invocationOf(const CommandSpec &command) {
    QString text = program;
    if (!command.name.isEmpty()) text += QLatin1Char(' ') + command.name;
    if (!command.arguments.isEmpty()) text += QLatin1Char(' ') + command.arguments;
    return text;
}

// Counts each UTF-16 unit at or above U+2E80 as wide, which covers CJK ideographs and full-width
// punctuation such as "："
bool isWide(QChar c) {
    return c.unicode() >= 0x2e80;
}

// Terminals give a CJK character two cells.
qsizetype displayWidth(const QString &text) {
    qsizetype width = 0;
    for (const QChar c : text)
        width += isWide(c) ? 2 : 1;
    return width;
}

// Pads the left text so that the right text starts at display cell 26, or adds two spaces when the
// left part already reaches that cell. Example: "  " plus "--root 目录" takes 2+6+1+4 = 13 cells, so
// 13 spaces follow.
QString columns(const QString &indent, const QString &left, const QString &right) {
    constexpr qsizetype width = 26;
    const qsizetype used = displayWidth(indent + left);
    return indent + left + QString(used < width ? width - used : 2, QLatin1Char(' ')) + right +
           QLatin1Char('\n');
}

// The overall usage lists both global options; the per-command help lists only --help.
QString globalOptionLines() {
    return columns(QStringLiteral("  "), optionNames(helpOption()), helpOption().description()) +
           columns(QStringLiteral("  "), optionNames(versionOption()), versionOption().description());
}

// man(7) text: a leading dot or quote would start a request, a backslash an escape. Chinese has no
// spaces to break lines at, so a break point (\:) follows every CJK character (and every comma of
// the JSON examples), except before the
// punctuation that must not begin a line.
QString roff(const QString &text) {
    static const QString noLineStart = QStringLiteral("，。；：、！？）」』”’》");
    QString out;
    // Only the very start of the text is guarded; \& is a zero-width escape that stops the line
    // from being read as a request.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\''))) out += QStringLiteral("\\&");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash becomes \e, which prints a literal backslash, and '-' becomes \-, so names
        // like --root keep real hyphen-minus characters.
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            out += QStringLiteral("\\-");
        else
            out += c;
        // Example: "目录，默认" becomes "目\:录，\:默\:认". There is no break before the comma, but there is
        // one after it, because the full-width comma is itself wide.
        const bool breaksAfter = isWide(c) || c == QLatin1Char(',');
        if (breaksAfter && i + 1 < text.size() && !noLineStart.contains(text.at(i + 1)))
            out += QStringLiteral("\\:");
    }
    return out;
}

// Makes one .TP entry per option: the names in bold, the value name in italics and the description
// as the indented paragraph.
QString manOption(const QCommandLineOption &option) {
    QStringList names;
    for (const QString &name : option.names())
        names << QStringLiteral("\\fB") +
                     roff((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name) +
                     QStringLiteral("\\fR");
    QString head = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        head += QStringLiteral(" \\fI") + roff(option.valueName()) + QStringLiteral("\\fR");
    return QStringLiteral(".TP\n") + head + QLatin1Char('\n') + roff(option.description()) +
           QLatin1Char('\n');
}
} // namespace

// Built fresh on each call; the parser and the help text both take their names and descriptions
// from here.
QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("显示帮助并退出"));
}

QCommandLineOption versionOption() {
    return QCommandLineOption(QStringLiteral("version"), QStringLiteral("显示版本并退出"));
}

// Lists every command in table order with its options indented below it. Then come the global
// options, the pointer to per-command help and the exit statuses.
QString usageText() {
    QString text = QStringLiteral("用法：%1 [命令] [选项]\n\n").arg(program) + description +
                   QStringLiteral("\n\n命令：\n");
    for (const CommandSpec &command : commandTable()) {
        text += columns(QStringLiteral("  "), invocationOf(command), command.summary);
        for (const QCommandLineOption &option : command.options)
            text += columns(QStringLiteral("      "), optionNames(option), option.description());
    }
    text += QStringLiteral("\n选项：\n") + globalOptionLines();
    text += QStringLiteral("\n“%1 help 命令”显示一个命令的详细说明；“man %1”显示手册。\n").arg(program);
    return text + exitStatus + QLatin1Char('\n');
}

// The details paragraph appears only when the command has one. The option list always ends with
// --help, because the parser adds it to every command.
QString commandHelpText(const CommandSpec &command) {
    QString text = QStringLiteral("用法：%1 [选项]\n\n").arg(invocationOf(command)) + command.summary +
                   QLatin1Char('\n');
    if (!command.details.isEmpty()) text += QLatin1Char('\n') + command.details + QLatin1Char('\n');
    text += QStringLiteral("\n选项：\n");
    for (const QCommandLineOption &option : command.options)
        text += columns(QStringLiteral("  "), optionNames(option), option.description());
    text += columns(QStringLiteral("  "), optionNames(helpOption()), helpOption().description());
    return text + QLatin1Char('\n') + exitStatus + QLatin1Char('\n');
}

// The .TH date field is left empty; the version goes through roff like every other piece of text.
QString manualPage(const QString &version) {
    QString page =
        QStringLiteral(".TH TOLVANE 1 \"\" \"%1 %2\" \"User Commands\"\n").arg(program, roff(version));
    // Ragged right without hyphens: justified Chinese next to long JSON words spreads badly.
    page += QStringLiteral(".ad l\n.nh\n");
    page += QStringLiteral(".SH NAME\n%1 \\- ").arg(program) +
            roff(QStringLiteral("开发者工作站的暗色仪表盘：项目地图、启动器与窗口调度")) + QLatin1Char('\n');
    page += QStringLiteral(".SH SYNOPSIS\n");
    // For the dashboard, trimming leaves just "tolvane". Every synopsis line ends with an optional
    // [ 选项 ] and a forced break.
    for (const CommandSpec &command : commandTable()) {
        page += QStringLiteral(".B ") + roff((program + QLatin1Char(' ') + command.name).trimmed()) +
                QLatin1Char('\n');
        if (!command.arguments.isEmpty())
            page += QStringLiteral(".RI ") + roff(command.arguments) + QLatin1Char('\n');
        page += QStringLiteral(".RI [ 选项 ]\n.br\n");
    }
    page += QStringLiteral(".SH DESCRIPTION\n") + roff(description) + QLatin1Char('\n');
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CommandSpec &command : commandTable()) {
        page += QStringLiteral(".TP\n.B ") + roff(invocationOf(command)) + QLatin1Char('\n') +
                roff(command.summary) + QLatin1Char('\n');
        if (!command.details.isEmpty())
            page += QStringLiteral(".IP\n") + roff(command.details) + QLatin1Char('\n');
        // .RS and .RE indent a command's options under it; both are left out when the command has
        // no options.
        if (!command.options.isEmpty()) {
            page += QStringLiteral(".RS\n");
            for (const QCommandLineOption &option : command.options)
                page += manOption(option);
            page += QStringLiteral(".RE\n");
        }
    }
    page += QStringLiteral(".SH OPTIONS\n") + manOption(helpOption()) + manOption(versionOption());
    page += QStringLiteral(".SH \"EXIT STATUS\"\n") + roff(exitStatus) + QLatin1Char('\n');
    page += QStringLiteral(".SH ENVIRONMENT\n");
    for (const auto &[name, meaning] : environment)
        page +=
            QStringLiteral(".TP\n.B ") + roff(name) + QLatin1Char('\n') + roff(meaning) + QLatin1Char('\n');
    page += QStringLiteral(".SH \"SEE ALSO\"\n.BR git (1)\n");
    return page;
}

// Standard error is flushed before returning, so the message is written out before the caller
// exits with status 2.
int refuseUsage(const QString &prefix, const QString &message, const QString &usage) {
    const QByteArray bytes =
        (prefix + QStringLiteral("：") + message + QStringLiteral("\n\n") + usage).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return 2;
}

int runHelpCommand(const CommandInvocation &invocation) {
    const QStringList words = invocation.options.positionalArguments();
    QString text;
    // --man takes precedence over a command name, so "help scan --man" still prints the whole
    // manual.
    if (invocation.options.isSet(QStringLiteral("man"))) {
        text = manualPage(invocation.version);
    } else if (words.isEmpty()) {
        text = usageText();
    } else if (const CommandSpec *command = findCommand(words.constFirst());
               command && !command->name.isEmpty()) {
        text = commandHelpText(*command);
    } else {
        return refuseUsage(program + QStringLiteral(" help"),
                           QStringLiteral("未知命令 “") + words.constFirst() + QStringLiteral("”"),
                           usageText());
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
