// The fonts of the windows' layout, whose sizes are in pixels.
#include "designfont.h"

#include <QStringList>

namespace {

QFont FontOf(const QStringList &families, QFont::StyleHint hint, int pixelSize)
{
    QFont font(families.first());
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont DesignFont(int pixelSize)
{
    return FontOf({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")},
                  QFont::SansSerif, pixelSize);
}

QFont DesignMonospacedFont(int pixelSize)
{
    QFont font = FontOf({QStringLiteral("Consolas"), QStringLiteral("Inconsolata"),
                         QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
                        QFont::Monospace, pixelSize);
    font.setFixedPitch(true);
    return font;
}
