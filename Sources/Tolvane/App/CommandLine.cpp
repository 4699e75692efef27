/*
 * Turns argv into a call of one command from the command table. The global --help and --version
 * are answered first. Then the first word picks the command, a parser is built from that command's
 * options, and any leftover positional words are checked against the count the command declares.
 * Each refusal uses a prefix and usage text that match the command.
 */
#include "CommandLine.h"

#include "App/CommandHelp.h"
#include "App/CommandTable.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace {
void print(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString quoted(const QString &word) {
    return QStringLiteral("“") + word + QStringLiteral("”");
}

// Names the word as the user typed it ("-x", "--x" or "--x=…"); Qt's own text for the rest.
QString parseError(const QCommandLineParser &parser, const QStringList &words) {
    if (parser.unknownOptionNames().isEmpty()) return parser.errorText();
    // Only the first unknown option is reported; a typed "--colour=red" is quoted whole rather
    // than as the bare name.
    const QString name = parser.unknownOptionNames().constFirst();
    for (const QString &word : words)
        if (word == QLatin1Char('-') + name || word == QStringLiteral("--") + name ||
            word.startsWith(QStringLiteral("--") + name + QLatin1Char('=')))
            return QStringLiteral("未知选项 ") + quoted(word);
    return QStringLiteral("未知选项 ") + quoted(name);
}
} // namespace

int runCommandLine(int argc, char *argv[], const QString &version) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Empty when no word follows the program name, which selects the dashboard.
    const QString first = arguments.value(1);

    // The program-wide words come first: they must answer without starting anything.
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        // Any word after a global option is refused, so "tolvane --help scan" is a usage error
        // rather than the help for scan.
        if (arguments.size() > 2)
            return refuseUsage(QStringLiteral("tolvane"),
                               QStringLiteral("多余的参数 ") + quoted(arguments.at(2)), usageText());
        print(usageText());
        return 0;
    }
    if (first == QLatin1String("--version")) {
        if (arguments.size() > 2)
            return refuseUsage(QStringLiteral("tolvane"),
                               QStringLiteral("多余的参数 ") + quoted(arguments.at(2)), usageText());
        print(QStringLiteral("tolvane ") + version + QLatin1Char('\n'));
        return 0;
    }

    // A leading '-' means the dashboard with options, so "tolvane --foo" reaches the dashboard's
    // parser and fails there.
    const bool named = !first.isEmpty() && !first.startsWith(QLatin1Char('-'));
    const CommandSpec *command = findCommand(named ? first : QString());
    if (!command)
        return refuseUsage(QStringLiteral("tolvane"), QStringLiteral("未知命令 ") + quoted(first),
                           usageText());
    const QString prefix = named ? QStringLiteral("tolvane ") + command->name : QStringLiteral("tolvane");
    const QString usage = named ? commandHelpText(*command) : usageText();

    QCommandLineParser parser;
    // Lets "-root" and "-help" work like their double-dash forms instead of being split into
    // single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption());
    parser.addOptions(command->options);
    QStringList words = arguments;
    // The command word is removed so that the parser, which skips the first element as the program
    // name, sees only options and arguments.
    if (named) words.removeAt(1);
    if (!parser.parse(words)) return refuseUsage(prefix, parseError(parser, words), usage);
    if (parser.isSet(helpOption())) {
        print(usage);
        return 0;
    }
    // Counts the words of the declaration: "[命令]" accepts one and an empty declaration accepts
    // none, so "tolvane scan foo" reports foo as extra.
    const qsizetype accepted = command->arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    if (parser.positionalArguments().size() > accepted) {
        const QString extra = parser.positionalArguments().at(accepted);
        return named ? refuseUsage(prefix, QStringLiteral("多余的参数 ") + quoted(extra), usage)
                     : refuseUsage(prefix, QStringLiteral("未知命令 ") + quoted(extra), usage);
    }
    return command->run(CommandInvocation{argc, argv, parser, version});
}
