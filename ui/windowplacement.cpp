// Where the program's windows go beside the main window.
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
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

QPoint PlaceBesideWindows(QSize size, const QRect &mainWindow, const std::vector<QRect> &others,
                          const QRect &screen)
{
    std::vector<QRect> windows = others;
    windows.push_back(mainWindow);
    int rightmost = mainWindow.right();
    for (const QRect &other : others)
        rightmost = std::max(rightmost, other.right());
    const QRect candidates[] = {
        QRect(QPoint(mainWindow.left() - WindowGap - size.width(), mainWindow.top()), size),
        QRect(QPoint(mainWindow.left(), mainWindow.bottom() + 1 + WindowGap), size),
        QRect(QPoint(rightmost + 1 + WindowGap, mainWindow.top()), size),
        QRect(QPoint(mainWindow.left(), mainWindow.top() - WindowGap - size.height()), size),
    };
    QRect best;
    int leastCovered = std::numeric_limits<int>::max();
    for (QRect place : candidates) {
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

void PlaceBesideMainWindow(QWidget *window, const QWidget *mainWindow)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    // A window not shown yet has no frame: the desktop will give it one like the main window's.
    const QWidget *framed = window->isVisible() ? window : mainWindow;
    const QSize frame = framed->frameGeometry().size() - framed->size();
    const QSize fitted = window->size().boundedTo(screen.size() - frame);
    if (fitted != window->size())
        window->resize(fitted.expandedTo(window->minimumSize()));
    window->move(PlaceBesideWindows(window->size() + frame, mainWindow->frameGeometry(),
                                    OtherWindows(window, mainWindow), screen));
}

void KeepOnMainWindowsScreen(QWidget *window, const QWidget *mainWindow)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    const QSize frame = mainWindow->frameGeometry().size() - mainWindow->size();
    window->move(KeptOnScreen(QRect(window->pos(), window->size() + frame), screen).topLeft());
}
