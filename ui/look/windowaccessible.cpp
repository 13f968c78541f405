// Screen readers meet the quiz's own windows beside the main one as windows.
#include "windowaccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The program's own windows are its "Tf" classes; those made straight from QWidget would be
// fillers. Dialogs and main windows have their roles from Qt already, and Qt's own classes
// (a menu is a window made straight from QWidget too) keep theirs.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || !className.startsWith(QLatin1String("Tf")) ||
        object->metaObject()->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void InstallWindowAccessible()
{
    static const bool installed = (QAccessible::installFactory(WindowAccessible), true);
    Q_UNUSED(installed);
}
