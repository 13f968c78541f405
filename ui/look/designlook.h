// What the windows share of their look and texts: the marks' colours, the regional thousands
// separator, and the step between the data's UTF-8 texts and Qt's.
#pragma once

#include <QColor>
#include <QString>

#include <string>

// The feedback line's colours, which the map's marks repeat; an invalid colour stands for the
// edit's normal background.
inline const QColor clDefault;
inline const QColor clLime(0, 255, 0);
inline const QColor clRed(255, 0, 0);

// The colour of a mark: lime for a right answer, red for a wrong one.
const QColor &MarkColour(bool right);

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1
// (the same) to 21 (black and white).
double ContrastRatio(const QColor &first, const QColor &second);
// Black or white, whichever stands out more on the fill: black on both mark colours.
QColor TextColourOn(const QColor &fill);

// The thousands separator of the regional settings, as the quiz's texts take it.
std::string GroupSeparator();

QString Text(const std::string &utf8);
std::string Text(const QString &text);
