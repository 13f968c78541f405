// Lëtzebuerg Quiz: starts the application with its main window and the emblem picker.
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CreateWindows();
    ShowMainWindow();
    const int exitCode = QApplication::exec();
    DestroyWindows();
    return exitCode;
}
