// The program's command line: --help, --version and --data FOLDER.
#include "commandline.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Written like a manual page's description, since --help is where a terminal user looks first.
const char *const Description =
    "Lëtzebuerg Quiz: a quiz about the communes and cantons of Luxembourg.\n"
    "\n"
    "It reads the communes from Gemengen.txt and the coats of arms from Wopen/ in its data\n"
    "folder, and writes nothing. The data folder is the one named with --data; without it, the\n"
    "current folder when that holds Gemengen.txt, else the installed data "
    "folder,\n" VALDORA_DATA_FROM_PROGRAM " from the folder that holds the program.\n"
    "Qt's own options, such as -style, are understood as well.";

void Print(std::FILE *stream, const QString &text) { std::fputs(text.toLocal8Bit(), stream); }

} // namespace

TCommandLine::TCommandLine()
    : helpOption({QStringLiteral("h"), QStringLiteral("help")},
                 QStringLiteral("Show this help and exit.")),
      versionOption({QStringLiteral("v"), QStringLiteral("version")},
                    QStringLiteral("Show the version and exit.")),
      dataOption(QStringLiteral("data"),
                 QStringLiteral("Read Gemengen.txt and Wopen/ from <folder>."),
                 QStringLiteral("folder"))
{
    QCoreApplication::setApplicationVersion(QStringLiteral(VALDORA_VERSION));
    parser.setApplicationDescription(QString::fromUtf8(Description));
    // Qt's own options are single-dash words, such as -reverse: read as letters, they would
    // hold a -v or a -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({helpOption, versionOption, dataOption});
}

bool TCommandLine::AnswerInfoRequest(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    parser.parse(arguments);
    if (!parser.isSet(helpOption) && !parser.isSet(versionOption))
        return false;
    // The help's usage line and the version line name the program as it was started.
    const QCoreApplication application(argc, argv);
    if (parser.isSet(versionOption))
        Print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    else
        Print(stdout, parser.helpText());
    return true;
}

bool TCommandLine::Read(const QStringList &arguments)
{
    if (!parser.parse(arguments)) {
        ReportStartError(parser.errorText());
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        ReportStartError(QStringLiteral("Unexpected argument '%1'.")
                             .arg(parser.positionalArguments().constFirst()));
        return false;
    }
    return true;
}

QString TCommandLine::DataFolder() const { return parser.value(dataOption); }

void ReportStartError(const QString &message)
{
    Print(stderr,
          QCoreApplication::applicationName() + QStringLiteral(": ") + message + QLatin1Char('\n'));
}
