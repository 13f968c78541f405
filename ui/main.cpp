// Lëtzebuerg Quiz: starts the application with its main window and the emblem picker.
#include "commandline.h"
#include "datafolder.h"
#include "startup.h"

#include <QApplication>

#include <malloc.h>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // The picker's pictures and their decoder free about half a megabyte when it closes; given
    // back to the system at once, those pages were faulted in afresh at every showing.
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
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
