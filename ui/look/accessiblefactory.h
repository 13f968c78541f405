// A widget class of the program's own, met by screen readers through an accessible interface of
// its own: the factory that Qt asks for each widget, installed once, and the entries of a list
// that such a widget draws itself.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

// An entry of a list that a widget of ours draws itself (a commune of the map, a day of the
// calendar): no object and no children of its own, in the widget's window.
template <typename TView> class TDrawnEntryAccessible : public QAccessibleInterface {
public:
    explicit TDrawnEntryAccessible(TView *drawnBy) : view(drawnBy) {}

    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(view);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

protected:
    QPointer<TView> view;
};
