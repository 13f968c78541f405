// What the program writes to a terminal at its start: its answers and what is wrong.
#include "startmessages.h"

#include "showntext.h"

#include <QCoreApplication>

bool PrintWhole(std::FILE *stream, const QString &text)
{
    return std::fputs(text.toLocal8Bit(), stream) >= 0 && std::fflush(stream) == 0;
}

void ReportAtStart(const QString &message)
{
    PrintWhole(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message +
                           QLatin1Char('\n'));
}

QString ShownFileName(const QByteArray &name)
{
    return QString::fromStdString(ShownText(name.toStdString()));
}
