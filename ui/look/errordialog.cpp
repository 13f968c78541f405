// The standard error dialog, and the one place where errors leaving a handler are caught.
#include "errordialog.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

QString ErrorDialogText(const QString &message)
{
    const QString sentence = message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
    return sentence + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                     "Press Abort to kill the program.");
}

void ShowErrorDialog(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString(),
                    QMessageBox::Ok | QMessageBox::Abort);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    // Messages carry text from the data file, which must never be taken for markup: not even
    // for a moment, since markup may name a file to load.
    box.setTextFormat(Qt::PlainText);
    box.setText(ErrorDialogText(message));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort) {
        // At once: nothing more of the failed work may run, and the failure shows in the code.
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
}

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::bad_alloc &) {
        ShowErrorDialog(QStringLiteral("Not enough memory"));
    } catch (const std::exception &error) {
        ShowErrorDialog(QString::fromUtf8(error.what()));
    }
}
