// Where the program's windows go beside the main window: on its screen, clear of each other
// where there is room.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Where a window goes beside the others of the program: the first place on the screen that
// covers none of them, to the left of the main window, below it, to the right of them all or
// above it; where none is free, the one that covers the least of them. A window that fits the
// screen is placed wholly on it.
QPoint PlaceBesideWindows(QSize size, const QRect &mainWindow, const std::vector<QRect> &others,
                          const QRect &screen);

// Moves the window there, beside the main window and the program's other windows shown, on the
// main window's screen; a window larger than the screen's free area is made to fit it first.
void PlaceBesideMainWindow(QWidget *window, const QWidget *mainWindow);
