// Where the program's windows go beside the main window.
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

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

// The screen's room on each of those sides.
std::array<QSize, 4> Rooms(const QRect &mainWindow, int rightmost, const QRect &screen)
{
    return {
        QSize(mainWindow.left() - WindowGap - screen.left(), screen.height()),
        QSize(screen.width(), screen.bottom() - mainWindow.bottom() - WindowGap),
        QSize(screen.right() - rightmost - WindowGap, screen.height()),
        QSize(screen.width(), mainWindow.top() - WindowGap - screen.top()),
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

QRect FitBesideWindows(QSize size, QSize minimum, TShrink shrink, const QRect &mainWindow,
                       const std::vector<QRect> &others, const QRect &screen)
{
    std::vector<QRect> windows = others;
    windows.push_back(mainWindow);
    const QRect placed(PlaceBesideWindows(size, mainWindow, others, screen), size);
    if (Overlap(placed, windows) == 0)
        return placed;
    const int rightmost = Rightmost(mainWindow, others);
    const std::array<QSize, 4> rooms = Rooms(mainWindow, rightmost, screen);
    QRect best;
    for (std::size_t side = 0; side < rooms.size(); ++side) {
        const QSize fitted = ShrunkInto(size, rooms[side], shrink).expandedTo(minimum);
        if (fitted.width() > rooms[side].width() || fitted.height() > rooms[side].height())
            continue;
        const QRect place = KeptOnScreen(Candidates(fitted, mainWindow, rightmost)[side], screen);
        if (Overlap(place, windows) == 0 && Area(place) > Area(best))
            best = place;
    }
    return best.isEmpty() ? placed : best;
}

void PlaceBesideMainWindow(QWidget *window, const QWidget *mainWindow, TShrink shrink)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    // A window not shown yet has no frame: the desktop will give it one like the main window's.
    const QWidget *framed = window->isVisible() ? window : mainWindow;
    const QSize frame = framed->frameGeometry().size() - framed->size();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize fitted = window->size().boundedTo(screen.size() - frame);
    if (fitted != window->size())
        window->resize(fitted.expandedTo(minimum));
    const QRect place =
        FitBesideWindows(window->size() + frame, minimum + frame, shrink,
                         mainWindow->frameGeometry(), OtherWindows(window, mainWindow), screen);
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
