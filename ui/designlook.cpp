// What the windows share of their look and texts.
#include "designlook.h"

#include <QLocale>

const QColor &MarkColour(bool right) { return right ? clLime : clRed; }

std::string GroupSeparator() { return Text(QString(QLocale().groupSeparator())); }

QString Text(const std::string &utf8) { return QString::fromStdString(utf8); }
std::string Text(const QString &text) { return text.toStdString(); }
