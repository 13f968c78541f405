// A widget class of the program's own, met by screen readers through an accessible interface of
// its own: the factory that Qt asks for each widget, installed once.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

template <typename TWidget, typename TAccessible>
QAccessibleInterface *AccessibleOf(const QString &className, QObject *object)
{
    if (className == QLatin1String(TWidget::staticMetaObject.className()) && object->isWidgetType())
        return new TAccessible(static_cast<TWidget *>(object));
    return nullptr;
}

template <typename TWidget, typename TAccessible> void InstallAccessibleOf()
{
    static const bool installed =
        (QAccessible::installFactory(AccessibleOf<TWidget, TAccessible>), true);
    Q_UNUSED(installed);
}
