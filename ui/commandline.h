// The program's command line: --help, --version and --data FOLDER.
#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class TCommandLine {
public:
    enum class TOutcome {
        Start,    // the quiz is to start
        Answered, // the help or the version is printed
        Refused,  // the reason is on standard error
    };

    TCommandLine();

    // Reads the whole command line before the application object exists, so that no answer to
    // it needs a display; Qt's own options are passed over. Refuses an unknown option, a
    // missing or empty value, an argument that is no option and a --data folder that cannot be
    // entered, before any help or version; and a help or version that cannot be written.
    TOutcome Read(int argc, char *argv[]);

    // The folder named with --data, in the bytes it was given, which need not be UTF-8; empty
    // when none was.
    QByteArray DataFolder() const;

private:
    TOutcome Answer(int argc, char *argv[]);
    QString Fault() const;

    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QCommandLineOption dataOption;
};
