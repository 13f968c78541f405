// The program's command line: --help, --version and --data FOLDER.
#include "commandline.h"

#include "datafolder.h"
#include "startmessages.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written like a manual page's description, since --help is where a terminal user looks first.
const char *const Description =
    "Lëtzebuerg Quiz: a quiz about the communes and cantons of Luxembourg.\n"
    "\n"
    "It reads the communes from Gemengen.txt and the coats of arms from Wopen/ in its data\n"
    "folder, and writes nothing there. The data folder is the one named with --data; without\n"
    "it, the current folder when that holds Gemengen.txt, else the installed data "
    "folder,\n" VALDORA_DATA_FROM_PROGRAM " from the folder that holds the program.\n"
    "Only once \"Fortschrëtt notéieren\" is turned on in the menu \"Léieren\" does it keep\n"
    "the answers, in $XDG_DATA_HOME/valdora1/progress.sqlite (~/.local/share/valdora1/).\n"
    "Qt's own options, such as -style, are understood as well.";

// The options that QApplication takes out of the command line itself (those of the X11
// platform included), so that they pass here before it exists.
QList<QCommandLineOption> QtOptions()
{
    const char *const withValue[] = {"platform",      "platformpluginpath",
                                     "platformtheme", "plugin",
                                     "session",       "qwindowgeometry",
                                     "qwindowtitle",  "qwindowicon",
                                     "style",         "stylesheet",
                                     "qmljsdebugger", "display",
                                     "geometry",      "title",
                                     "icon",          "name",
                                     "visual"};
    const char *const flags[] = {"reverse", "widgetcount", "testability", "qdebug",
                                 "qdevel",  "nograb",      "dograb"};
    QList<QCommandLineOption> options;
    for (const char *name : withValue)
        options.append(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : flags)
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption &option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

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
    parser.addOptions(QtOptions());
}

TCommandLine::TOutcome TCommandLine::Read(int argc, char *argv[])
{
    // Each byte as the character of that number, so that every argument keeps its bytes.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLatin1(argv[index]);
    const bool parsed = parser.parse(arguments);
    if (parsed && Fault().isEmpty() && !parser.isSet(helpOption) && !parser.isSet(versionOption))
        return TOutcome::Start;
    return Answer(argc, argv);
}

// What to print names the program as it was started, which takes an application object.
TCommandLine::TOutcome TCommandLine::Answer(int argc, char *argv[])
{
    // Looked at first: the application object opens files of its own, and a closed standard
    // output's number would go to one of them.
    const bool outputOpen = fcntl(STDOUT_FILENO, F_GETFD) != -1;
    const QCoreApplication application(argc, argv);
    const QString fault = Fault();
    if (!fault.isEmpty()) {
        ReportAtStart(fault);
        return TOutcome::Refused;
    }
    const QString answer = parser.isSet(versionOption)
                               ? QCoreApplication::applicationName() + QLatin1Char(' ') +
                                     QCoreApplication::applicationVersion() + QLatin1Char('\n')
                               : parser.helpText();
    errno = EBADF;
    if (outputOpen && PrintWhole(stdout, answer))
        return TOutcome::Answered;
    ReportAtStart(QStringLiteral("Cannot write to standard output: %1.")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return TOutcome::Refused;
}

// Why the command line is refused; empty when it is not.
QString TCommandLine::Fault() const
{
    // The parser's messages hold the arguments as they were read, a character a byte.
    if (!parser.errorText().isEmpty())
        return ShownFileName(parser.errorText().toLatin1());
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.")
            .arg(ShownFileName(parser.positionalArguments().constFirst().toLatin1()));
    if (!parser.isSet(dataOption))
        return QString();
    if (DataFolder().isEmpty())
        return QStringLiteral("Empty value after '--data'.");
    return CanEnterFolder(DataFolder()) ? QString() : CannotEnterMessage(DataFolder());
}

QByteArray TCommandLine::DataFolder() const { return parser.value(dataOption).toLatin1(); }
