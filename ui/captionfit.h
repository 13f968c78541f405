// Room for captions wider than their places: the layout's places are drawn for the design's
// narrow face, and a wider face that stands in for it must not cut a caption. With the design's
// face every caption fits its place, and nothing here moves or grows.
#pragma once

class QLabel;
class QMenuBar;
class QTableWidget;
class QWidget;

// A centred caption grows about its centre, within the window's width.
void GrowCentred(QLabel *label);
// The control right of a label on its line moves right, so that the label keeps the gap to it.
void KeepBeside(const QLabel *label, QWidget *control, int gap);
// A caption longer than the room left of the window's margin breaks onto more lines, where they
// end above the given height; else it stays on one line. Tells whether it fits the window now.
bool WrapWithin(QLabel *label, int margin, int bottom);
// The window widens until every control of its content that it shows keeps the margin to its
// right edge; the content spans the window's width. Tells whether it widened.
bool WidenToHold(QWidget *window, const QWidget *content, int margin);
// The content's centred captions move back to its middle, as after the window widened.
void KeepCentred(const QWidget *content);
// The grid's column widens to its texts; the grid grows to the left by as much.
void FitColumn(QTableWidget *grid, int column);
// The menu bar's height, at least the given one and never less than its titles need, so that
// it never hides a menu behind its extension button.
int FitMenuBar(QMenuBar *menuBar, int height);
