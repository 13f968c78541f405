// The desktop's style, with the menus' access letters underlined only while Alt is held.
#include "accessletterstyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TAccessLetterStyle::TAccessLetterStyle(QStyle *base) : QProxyStyle(base) {}

int TAccessLetterStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    if (hint == SH_UnderlineShortcut)
        return altHeld ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool TAccessLetterStyle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Alt)
            SetAltHeld(event->type() == QEvent::KeyPress);
        break;
    case QEvent::ApplicationStateChange:
        // Alt released while another program has the keyboard is never seen here.
        SetAltHeld(false);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void TAccessLetterStyle::SetAltHeld(bool held)
{
    if (held == altHeld)
        return;
    altHeld = held;
    // The menu bar and any open menu are redrawn along with their windows.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

void UseAccessLetterStyle()
{
    QStyle *current = QApplication::style();
    if (qobject_cast<TAccessLetterStyle *>(current))
        return;
    // The wrapped style is the one the application chose (the desktop's, or -style), so nothing
    // but the underlining changes; the application owns the new style and this one the old.
    auto *style = new TAccessLetterStyle(current);
    QApplication::setStyle(style);
    QApplication::instance()->installEventFilter(style);
}
