// The map as a screen reader meets it: a list of the communes in alphabetical order, so that
// the order tells nothing of their cantons, the map's selection as the selected entry. The
// list keeps the map's name and description; an entry tells the commune's facts only while
// the map's tooltips do, never while a question waits.
#include "mapaccessible.h"

#include "accessiblefactory.h"
#include "mapview.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <numeric>

namespace {

// One commune of the list; a press chooses it as a click on the map does.
class TCommuneAccessible : public TDrawnEntryAccessible<TMapView>,
                           public QAccessibleActionInterface {
public:
    TCommuneAccessible(TMapView *mapView, std::int32_t mapCommune)
        : TDrawnEntryAccessible(mapView), commune(mapCommune)
    {
    }

    // False once view is null. The text, rect, state and press of an entry all dereference view
    // unchecked, so they may be asked only while this holds.
    bool isValid() const override { return view; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QString::fromStdString(Region().Name);
        if (kind == QAccessible::Description)
            return view->TipText(commune);
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // The box around the commune, not its outline, so the boxes of neighbours can overlap.
        // Rounding goes outwards: a left edge at 10.4 and a right edge at 20.6 become 10 and 21.
        const QRect bounds = view->ToView().mapRect(Region().Bounds).toAlignedRect();
        return QRect(view->mapToGlobal(bounds.topLeft()), bounds.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = view->Selected() == commune;
        // The keyboard focus stays on the map widget; the selected entry stands for it, so at most
        // one entry reports the focus.
        state.focused = state.selected && view->hasFocus();
        state.invisible = !view->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: the action interface is a second
        // base at its own address inside the object, and a plain this would point to the wrong
        // part.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &actionName) override
    {
        // Goes out as the map's own signal, so the controller applies the same rules to it as to a
        // click. Other action names do nothing.
        if (actionName == pressAction())
            emit view->communeClicked(commune);
    }

    std::int32_t Commune() const { return commune; }

private:
    const TMapRegion &Region() const
    {
        return view->Map().Communes()[static_cast<std::size_t>(commune)];
    }

    std::int32_t commune;
};

// Two kinds of index meet here: a commune's index in the map, and its place in the alphabetical
// list. The order vector leads from place to commune, IndexOf back.
class TMapAccessible : public QAccessibleWidget {
public:
    explicit TMapAccessible(TMapView *view)
        : QAccessibleWidget(view, QAccessible::List), order(view->Map().Communes().size()),
          entries(order.size(), 0)
    {
        const std::vector<TMapRegion> &communes = view->Map().Communes();
        // With the names C, A, B at 0, 1, 2 the sorted order is 1, 2, 0. It is worked out once,
        // here.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&communes](std::int32_t a, std::int32_t b) {
            return QString::fromStdString(communes[static_cast<std::size_t>(a)].Name)
                       .localeAwareCompare(
                           QString::fromStdString(communes[static_cast<std::size_t>(b)].Name)) < 0;
        });
    }

    ~TMapAccessible() override
    {
        // Qt holds the registered entries under their ids, so they are deleted by id. A 0 was
        // never registered.
        for (const QAccessible::Id entry : entries)
            if (entry != 0)
                QAccessible::deleteAccessibleInterface(entry);
    }

    int childCount() const override { return static_cast<int>(order.size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reference, so that the id registered below is kept and the next call returns the same
        // entry.
        QAccessible::Id &entry = entries[static_cast<std::size_t>(index)];
        if (entry == 0)
            entry = QAccessible::registerAccessibleInterface(
                new TCommuneAccessible(View(), order[static_cast<std::size_t>(index)]));
        return QAccessible::accessibleInterface(entry);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *entry = dynamic_cast<const TCommuneAccessible *>(child);
        // An entry of another map's list is refused by its parent, a null or foreign child by the
        // cast.
        return entry && entry->parent() == this ? IndexOf(entry->Commune()) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The way of an entry's rect backwards: screen to widget, then widget to map.
        const QPointF onMap =
            View()->ToView().inverted().map(QPointF(View()->mapFromGlobal(QPoint(x, y))));
        // A commune not in the list becomes -1, for which child returns null.
        return child(IndexOf(View()->Map().CommuneAt(onMap)));
    }

    QAccessibleInterface *focusChild() const override
    {
        return View()->hasFocus() ? child(IndexOf(View()->Selected())) : nullptr;
    }

    // The commune's index in the list; -1 for none.
    int IndexOf(std::int32_t commune) const
    {
        // Searched one by one, since the list is sorted by name and not by commune index.
        const auto at = std::find(order.begin(), order.end(), commune);
        return at == order.end() ? -1 : static_cast<int>(at - order.begin());
    }

private:
    TMapView *View() const { return static_cast<TMapView *>(widget()); }

    // The communes of the map in the list's order.
    std::vector<std::int32_t> order;
    // The entries made so far, by their index in the list; 0 for one not yet made.
    mutable std::vector<QAccessible::Id> entries;
};

} // namespace

void InstallMapAccessible() { InstallAccessibleOf<TMapView, TMapAccessible>(); }

std::vector<std::pair<QAccessible::Event, int>> MapSelectionEvents(TMapView *view,
                                                                   std::int32_t commune)
{
    // Without the list interface the cast gives null, and the event then concerns the map as a
    // whole.
    const auto *list = dynamic_cast<TMapAccessible *>(QAccessible::queryAccessibleInterface(view));
    const int entry = list ? list->IndexOf(commune) : -1;
    // Commune 7 at place 3 gives Selection 3, followed by Focus 3 if the map has the focus.
    std::vector<std::pair<QAccessible::Event, int>> events{{QAccessible::Selection, entry}};
    if (entry >= 0 && view->hasFocus())
        events.emplace_back(QAccessible::Focus, entry);
    return events;
}

void AnnounceMapSelection(TMapView *view, std::int32_t commune)
{
    // Spares making and sorting the list while no assistive tool listens.
    if (!QAccessible::isActive())
        return;
    for (const auto &[type, entry] : MapSelectionEvents(view, commune)) {
        QAccessibleEvent event(view, type);
        event.setChild(entry);
        QAccessible::updateAccessibility(&event);
    }
}
