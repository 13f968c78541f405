// Where the program's windows go beside the main window: on its screen, clear of each other
// where there is room.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// The place moved as little as puts it wholly on the screen, where it fits.
QRect KeptOnScreen(QRect place, const QRect &screen);

// Where a window goes beside the others of the program: the first place on the screen that
// covers none of them, to the left of the main window, below it, to the right of them all or
// above it; where none is free, the one that covers the least of them. A window that fits the
// screen is placed wholly on it.
QPoint PlaceBesideWindows(QSize size, const QRect &mainWindow, const std::vector<QRect> &others,
                          const QRect &screen);

// How a window too large for the room beside the others is made smaller: each side on its own,
// or both by the same factor, for a picture that keeps its proportions.
enum class TShrink { Freely, KeepingProportions };

// What a window asks of its place: its size, the least that shows all it holds (every column
// of its tables), the least it can be made at all, and how it is made smaller.
struct TWindowWish {
    QSize Size;
    QSize Least;
    QSize Smallest;
    TShrink Shrink;
};

// The largest rooms of the screen that keep a gap to every window given.
std::vector<QRect> FreeRooms(const std::vector<QRect> &windows, const QRect &screen);

// Where a window goes beside the main window and the others: in a room clear of every window,
// at its size where a room holds it, else cut to the room but not below its least; among such
// places the one that leaves the largest room for a window to come, then the nearest the main
// window. Where no clear room has its least, clear of the main window alone, over as little of
// the others as may be; only where neither has the room, made smaller than its least, down to
// its smallest; where even that fails, PlaceBesideWindows's place at its own size.
QRect FitBesideWindows(const TWindowWish &wish, const QRect &mainWindow,
                       const std::vector<QRect> &others, const QRect &screen);

// Moves the window there, beside the main window and the program's other windows shown, on the
// main window's screen, made smaller to fit beside them where it can, but first as wide as
// every column of its tables needs; a window larger than the screen is made to fit it first.
void PlaceBesideMainWindow(QWidget *window, const QWidget *mainWindow,
                           TShrink shrink = TShrink::Freely);

// Moves the window as little as puts it, with a frame like the main window's, wholly on the
// main window's screen; where it is on it already, it stays.
void KeepOnMainWindowsScreen(QWidget *window, const QWidget *mainWindow);
