// The standard error dialog, and the one place where errors leaving a handler are caught.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Shows the error dialog for the message. OK (also Escape) returns; Abort ends the program
// at once with a failure exit code.
void ShowErrorDialog(const QString &message);

// The dialog's text for an error message.
QString ErrorDialogText(const QString &message);

// Runs a handler; an error that leaves it is reported here, so none crosses Qt's event loop.
void RunHandler(const std::function<void()> &handler);

// Connects a signal to a handler of the receiver, through RunHandler.
template <typename Sender, typename Signal, typename Receiver>
void ConnectHandler(Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver,
                     [receiver, handler] { RunHandler([&] { (receiver->*handler)(); }); });
}
