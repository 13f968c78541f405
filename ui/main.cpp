// Lëtzebuerg Quiz: starts the application with its main window and the emblem picker.
#include "commandline.h"
#include "datafolder.h"
#include "startup.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    TCommandLine commandLine;
    if (commandLine.AnswerInfoRequest(argc, argv))
        return EXIT_SUCCESS;
    QApplication application(argc, argv);
    if (!commandLine.Read(QCoreApplication::arguments()) ||
        !EnterDataFolder(commandLine.DataFolder(), InstalledDataFolder()))
        return EXIT_FAILURE;
    CreateWindows();
    ShowMainWindow();
    const int exitCode = QApplication::exec();
    DestroyWindows();
    return exitCode;
}
