// Lëtzebuerg Quiz: starts the application with its main window and the emblem picker.
#include "commandline.h"
#include "datafolder.h"
#include "startup.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    TCommandLine commandLine;
    switch (commandLine.Read(argc, argv)) {
    case TCommandLine::TOutcome::Answered:
        return EXIT_SUCCESS;
    case TCommandLine::TOutcome::Refused:
        return EXIT_FAILURE;
    case TCommandLine::TOutcome::Start:
        break;
    }
    QApplication application(argc, argv);
    if (!EnterDataFolder(commandLine.DataFolder(), InstalledDataFolder()))
        return EXIT_FAILURE;
    CreateWindows();
    ShowMainWindow();
    const int exitCode = QApplication::exec();
    DestroyWindows();
    return exitCode;
}
