// Keys that play the quiz without the mouse: Return on a button, and the picker's arrow keys.
#pragma once

#include <Qt>

#include <cstdint>
#include <functional>

#include <QList>

class QAbstractButton;
class QShortcut;
class QWidget;

// Return and Enter press the button, once per press as Space does: while the button has the
// focus (Qt::WidgetShortcut), or while its window is the active one (Qt::WindowShortcut).
void PressOnReturn(QAbstractButton *button, Qt::ShortcutContext context);
// The same for keys pressed in another window, while that window is the active one.
void PressOnReturnIn(QWidget *window, QAbstractButton *button);

// Escape closes the window while it is the active one, as it does a dialog.
void CloseOnEscape(QWidget *window);

// Calls the action with the arrow key pressed while the window is the active one; the four
// shortcuts that do it, which can be disabled.
QList<QShortcut *> OnArrowKeys(QWidget *window, const std::function<void(Qt::Key)> &action);

// The picker's slot that an arrow key selects after the given one (-1 for none): the first slot
// when none is selected; left and right in reading order over both rows, up and down between
// the rows; at an edge the selection stays.
std::int32_t SlotAfterArrow(std::int32_t slot, Qt::Key arrow);
