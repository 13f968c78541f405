// What the windows share of their look and texts.
#include "designlook.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The share of light a colour gives off, from its sRGB channels.
double RelativeLuminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

const QColor &MarkColour(bool right) { return right ? clLime : clRed; }

double ContrastRatio(const QColor &first, const QColor &second)
{
    // The list form returns values: the two-argument form would refer to the temporaries.
    const auto [darker, lighter] =
        std::minmax({RelativeLuminance(first), RelativeLuminance(second)});
    return (lighter + 0.05) / (darker + 0.05);
}

QColor TextColourOn(const QColor &fill)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, fill) >= ContrastRatio(white, fill) ? black : white;
}

std::string GroupSeparator() { return Text(QString(QLocale().groupSeparator())); }

QString Text(const std::string &utf8) { return QString::fromStdString(utf8); }
std::string Text(const QString &text) { return text.toStdString(); }
