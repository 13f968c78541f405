// The program's command line: --help, --version and --data FOLDER.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class TCommandLine {
public:
    TCommandLine();

    // Prints the help or the version on standard output and returns true when either is asked
    // for. Meant to run before the application object exists, so that it needs no display; Qt's
    // own options are unknown then and are passed over.
    bool AnswerInfoRequest(int argc, char *argv[]);

    // Reads the arguments that Qt has left. False, with the reason on standard error, for an
    // unknown option, a missing value or an argument that is no option.
    bool Read(const QStringList &arguments);

    // The folder named with --data; empty when none was.
    QString DataFolder() const;

private:
    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QCommandLineOption dataOption;
};

// Tells on standard error, after the program's name, why the program does not start.
void ReportStartError(const QString &message);
