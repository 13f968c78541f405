// The fonts of the windows' layout, whose sizes are in pixels.
#include "designfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the faces that is installed, or else the desktop's own face of the kind. An empty
// family would leave the choice to the style hint, which picks any face of the database, even
// a face of mathematical symbols. A font given as one family costs Qt far less to load than a
// list of them, since it builds no fallback list of families for each of its engines.
QString FirstInstalled(const QStringList &families, QFontDatabase::SystemFont desktopFace)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QFontDatabase::systemFont(desktopFace).family();
}

QFont FontOf(const QString &family, QFont::StyleHint hint, int pixelSize)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont DesignFont(int pixelSize)
{
    static const QString family = FirstInstalled(
        {QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")},
        QFontDatabase::GeneralFont);
    return FontOf(family, QFont::SansSerif, pixelSize);
}

QFont DesignMonospacedFont(int pixelSize)
{
    static const QString family =
        FirstInstalled({QStringLiteral("Consolas"), QStringLiteral("Inconsolata"),
                        QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
                       QFontDatabase::FixedFont);
    QFont font = FontOf(family, QFont::Monospace, pixelSize);
    font.setFixedPitch(true);
    return font;
}
