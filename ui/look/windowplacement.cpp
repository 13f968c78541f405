// Where the program's windows go beside the main window.
#include "windowplacement.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

namespace {

constexpr int WindowGap = 8;

int Overlap(const QRect &place, const std::vector<QRect> &windows)
{
    int covered = 0;
    for (const QRect &window : windows) {
        const QRect common = place & window;
        covered += common.width() * common.height();
    }
    return covered;
}

// The program's other windows on screen, with their frames; tooltips and menus come and go.
std::vector<QRect> OtherWindows(const QWidget *window, const QWidget *mainWindow)
{
    std::vector<QRect> others;
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other != mainWindow && other->isVisible() &&
            other->windowType() != Qt::ToolTip && other->windowType() != Qt::Popup)
            others.push_back(other->frameGeometry());
    return others;
}

} // namespace

QRect KeptOnScreen(QRect place, const QRect &screen)
{
    place.moveLeft(std::clamp(place.left(), screen.left(),
                              std::max(screen.left(), screen.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - place.height() + 1)));
    return place;
}

namespace {

int Rightmost(const QRect &mainWindow, const std::vector<QRect> &others)
{
    int rightmost = mainWindow.right();
    for (const QRect &other : others)
        rightmost = std::max(rightmost, other.right());
    return rightmost;
}

// The places tried in turn: to the left of the main window, below it, to the right of all the
// windows and above it.
std::array<QRect, 4> Candidates(QSize size, const QRect &mainWindow, int rightmost)
{
    return {
        QRect(QPoint(mainWindow.left() - WindowGap - size.width(), mainWindow.top()), size),
        QRect(QPoint(mainWindow.left(), mainWindow.bottom() + 1 + WindowGap), size),
        QRect(QPoint(rightmost + 1 + WindowGap, mainWindow.top()), size),
        QRect(QPoint(mainWindow.left(), mainWindow.top() - WindowGap - size.height()), size),
    };
}

QSize ShrunkInto(QSize size, QSize room, TShrink shrink)
{
    if (shrink == TShrink::Freely)
        return size.boundedTo(room);
    const double scale =
        std::min({1.0, double(room.width()) / size.width(), double(room.height()) / size.height()});
    return (QSizeF(size) * scale).toSize();
}

std::int64_t Area(const QRect &place) { return std::int64_t(place.width()) * place.height(); }

} // namespace

QPoint PlaceBesideWindows(QSize size, const QRect &mainWindow, const std::vector<QRect> &others,
                          const QRect &screen)
{
    std::vector<QRect> windows = others;
    windows.push_back(mainWindow);
    QRect best;
    int leastCovered = std::numeric_limits<int>::max();
    for (QRect place : Candidates(size, mainWindow, Rightmost(mainWindow, others))) {
        // Kept on the screen, where it may then cover what it was beside.
        place = KeptOnScreen(place, screen);
        const int covered = Overlap(place, windows);
        if (covered < leastCovered) {
            best = place;
            leastCovered = covered;
        }
    }
    return best.topLeft();
}

namespace {

// The places for the window in the room, all as close to the main window as the room allows:
// beside it, at its height or at the room's top or bottom; above or below it, at its left or
// at the room's left or right end.
std::vector<QRect> PlacesInRoom(QSize size, const QRect &room, const QRect &mainWindow)
{
    const auto nearest = [](int low, int high, int length, int mainLow, int mainHigh) {
        if (high < mainLow) // the room lies before the main window: its far end
            return high - length + 1;
        if (low > mainHigh) // the room lies after it: its near end
            return low;
        return std::clamp(mainLow, low, high - length + 1);
    };
    const int left =
        nearest(room.left(), room.right(), size.width(), mainWindow.left(), mainWindow.right());
    const int top =
        nearest(room.top(), room.bottom(), size.height(), mainWindow.top(), mainWindow.bottom());
    const bool beside = room.right() < mainWindow.left() || room.left() > mainWindow.right();
    const bool aboveOrBelow = room.bottom() < mainWindow.top() || room.top() > mainWindow.bottom();
    std::vector<int> lefts = {left}, tops = {top};
    if (!beside)
        lefts.insert(lefts.end(), {room.left(), room.right() - size.width() + 1});
    if (!aboveOrBelow)
        tops.insert(tops.end(), {room.top(), room.bottom() - size.height() + 1});
    std::vector<QRect> places;
    for (const int placeLeft : lefts)
        for (const int placeTop : tops)
            places.emplace_back(QPoint(placeLeft, placeTop), size);
    return places;
}

// How good a place is: the one that covers the least of the other windows first, then wholly at
// the window's size, then with the most of it kept, then leaving the most room for the windows
// to come (the free rooms' shorter sides compared, longest first), then the nearest the main
// window.
struct TPlaceChoice {
    QRect Place;
    int Covered = std::numeric_limits<int>::max();
    bool Whole = false;
    std::int64_t Kept = -1;
    std::vector<int> RoomLeft;
    int Distance = 0;

    bool BetterThan(const TPlaceChoice &other) const
    {
        return std::tie(other.Covered, Whole, Kept, RoomLeft, other.Distance) >
               std::tie(Covered, other.Whole, other.Kept, other.RoomLeft, Distance);
    }
};

int Distance(const QRect &place, const QRect &mainWindow)
{
    const QRect between = place.united(mainWindow);
    return between.width() - place.width() - mainWindow.width() + between.height() -
           place.height() - mainWindow.height();
}

// The rooms left by their shorter sides, longest first: a window to come needs both of its
// sides, and may come after another.
std::vector<int> RoomsLeft(const std::vector<QRect> &windows, const QRect &screen)
{
    std::vector<int> sides;
    for (const QRect &room : FreeRooms(windows, screen))
        sides.push_back(std::min(room.width(), room.height()));
    std::sort(sides.begin(), sides.end(), std::greater<>());
    return sides;
}

// The best place in one of the rooms for the window, at its size cut to the room but not below
// the least it needs; an empty place where no room holds that least.
QRect BestInRooms(const TWindowWish &wish, const std::vector<QRect> &rooms, const QRect &mainWindow,
                  const std::vector<QRect> &others, const QRect &screen)
{
    std::vector<QRect> windows = others;
    windows.push_back(mainWindow);
    TPlaceChoice best;
    for (const QRect &room : rooms) {
        const QSize fitted = ShrunkInto(wish.Size, room.size(), wish.Shrink).expandedTo(wish.Least);
        if (fitted.width() > room.width() || fitted.height() > room.height())
            continue;
        for (const QRect &place : PlacesInRoom(fitted, room, mainWindow)) {
            TPlaceChoice choice;
            choice.Place = place;
            choice.Covered = Overlap(place, others);
            choice.Whole = fitted == wish.Size;
            choice.Kept = Area(place);
            windows.push_back(place);
            choice.RoomLeft = RoomsLeft(windows, screen);
            windows.pop_back();
            choice.Distance = Distance(place, mainWindow);
            if (choice.BetterThan(best))
                best = choice;
        }
    }
    return best.Place;
}

} // namespace

std::vector<QRect> FreeRooms(const std::vector<QRect> &windows, const QRect &screen)
{
    std::vector<QRect> kept;
    for (const QRect &window : windows)
        kept.push_back(window.adjusted(-WindowGap, -WindowGap, WindowGap, WindowGap) & screen);
    // Every largest free room has each side on the screen's edge or beside a window.
    std::vector<int> lefts = {screen.left()}, rights = {screen.right()};
    std::vector<int> tops = {screen.top()}, bottoms = {screen.bottom()};
    for (const QRect &window : kept) {
        if (window.isEmpty())
            continue;
        lefts.push_back(window.right() + 1);
        rights.push_back(window.left() - 1);
        tops.push_back(window.bottom() + 1);
        bottoms.push_back(window.top() - 1);
    }
    std::vector<QRect> free;
    for (const int left : lefts)
        for (const int right : rights)
            for (const int top : tops)
                for (const int bottom : bottoms) {
                    const QRect room(QPoint(left, top), QPoint(right, bottom));
                    if (room.isEmpty() || !screen.contains(room) || Overlap(room, kept) > 0)
                        continue;
                    free.push_back(room);
                }
    std::vector<QRect> largest;
    for (const QRect &room : free)
        if (std::none_of(free.begin(), free.end(),
                         [&](const QRect &other) { return other != room && other.contains(room); }))
            largest.push_back(room);
    return largest;
}

QRect FitBesideWindows(const TWindowWish &wish, const QRect &mainWindow,
                       const std::vector<QRect> &others, const QRect &screen)
{
    std::vector<QRect> windows = others;
    windows.push_back(mainWindow);
    // Clear of every window at the size it needs; else of the main window alone, over the fewest
    // of the others; else clear of every window, or of the main window alone, made as small as
    // it can be.
    const std::vector<QRect> clear = FreeRooms(windows, screen);
    const std::vector<QRect> besideMain = FreeRooms({mainWindow}, screen);
    TWindowWish squeezed = wish;
    squeezed.Least = wish.Smallest;
    const std::array<std::pair<const TWindowWish *, const std::vector<QRect> *>, 4> tries = {
        {{&wish, &clear}, {&wish, &besideMain}, {&squeezed, &clear}, {&squeezed, &besideMain}}};
    for (const auto &[asked, rooms] : tries) {
        const QRect place = BestInRooms(*asked, *rooms, mainWindow, others, screen);
        if (!place.isEmpty())
            return place;
    }
    return {PlaceBesideWindows(wish.Size, mainWindow, others, screen), wish.Size};
}

namespace {

// How much wider the table must be for none of its columns to be cut: less than 0 where it is
// wider than that.
int ColumnsBeyondView(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    const int last = header->count() - 1;
    if (last < 0)
        return 0;
    // A stretched last column needs what its title needs; the others have their widths.
    const int columns =
        header->sectionPosition(last) +
        (header->stretchLastSection() ? header->sectionSizeHint(last) : header->sectionSize(last));
    const bool rowsScroll = table->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                            header->height() + table->verticalHeader()->length() >
                                table->height() - 2 * table->frameWidth();
    const int scrollBar =
        rowsScroll ? table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table) : 0;
    const int verticalHeader =
        table->verticalHeader()->isVisibleTo(table) ? table->verticalHeader()->width() : 0;
    return columns + verticalHeader + scrollBar + 2 * table->frameWidth() - table->width();
}

// The window's size that shows every column of its tables, and its own least size.
QSize NeededSize(QWidget *window, QSize least)
{
    // Laid out now, from the window down: a window not shown yet has its parts at their first
    // sizes still.
    QList<QWidget *> laidOut = window->findChildren<QWidget *>();
    laidOut.prepend(window);
    for (QWidget *part : laidOut)
        if (QLayout *layout = part->layout()) {
            layout->activate();
            layout->setGeometry(part->rect());
        }
    QSize needed = least;
    for (const QTableView *table : window->findChildren<QTableView *>())
        if (table->isVisibleTo(window))
            needed = needed.expandedTo(
                QSize(window->width() + ColumnsBeyondView(table), least.height()));
    return needed;
}

} // namespace

void PlaceBesideMainWindow(QWidget *window, const QWidget *mainWindow, TShrink shrink)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    // A window not shown yet has no frame: the desktop will give it one like the main window's.
    const QWidget *framed = window->isVisible() ? window : mainWindow;
    const QSize frame = framed->frameGeometry().size() - framed->size();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize needed = NeededSize(window, least);
    const QSize fitted = window->size().expandedTo(needed).boundedTo(screen.size() - frame);
    if (fitted != window->size())
        window->resize(fitted.expandedTo(least));
    const TWindowWish wish = {window->size() + frame, needed.boundedTo(window->size()) + frame,
                              least + frame, shrink};
    const QRect place = FitBesideWindows(wish, mainWindow->frameGeometry(),
                                         OtherWindows(window, mainWindow), screen);
    if (place.size() != window->size() + frame)
        window->resize(place.size() - frame);
    window->move(place.topLeft());
}

void KeepOnMainWindowsScreen(QWidget *window, const QWidget *mainWindow)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    const QSize frame = mainWindow->frameGeometry().size() - mainWindow->size();
    window->move(KeptOnScreen(QRect(window->pos(), window->size() + frame), screen).topLeft());
}
