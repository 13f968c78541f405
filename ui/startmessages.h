// What the program writes to a terminal at its start: its answers and what is wrong, shared by
// the command line and the finding of the data folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// False, with errno set, when the text could not be written whole.
bool PrintWhole(std::FILE *stream, const QString &text);

// Tells on standard error, after the program's name, what is wrong at the start.
void ReportAtStart(const QString &message);

// A file name's bytes as a message shows them: UTF-8 as it is, anything else written visibly.
QString ShownFileName(const QByteArray &name);
