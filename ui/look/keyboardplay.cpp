// Keys that play the quiz without the mouse: Return on a button, and the picker's arrow keys.
#include "keyboardplay.h"

#include "townships.h"

#include <QAbstractButton>
#include <QShortcut>

namespace {

// The picker shows its pictures in two rows of six.
constexpr std::int32_t SlotsPerRow = CantonCount / 2;

void PressOnReturnFrom(QWidget *keysFrom, QAbstractButton *button, Qt::ShortcutContext context)
{
    auto *shortcut = new QShortcut(keysFrom);
    // Enter is the keypad's; Qt also matches it when it comes with the keypad modifier.
    shortcut->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    shortcut->setContext(context);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

} // namespace

void PressOnReturn(QAbstractButton *button, Qt::ShortcutContext context)
{
    PressOnReturnFrom(button, button, context);
}

void PressOnReturnIn(QWidget *window, QAbstractButton *button)
{
    PressOnReturnFrom(window, button, Qt::WindowShortcut);
}

void CloseOnEscape(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

QList<QShortcut *> OnArrowKeys(QWidget *window, const std::function<void(Qt::Key)> &action)
{
    QList<QShortcut *> shortcuts;
    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        auto *shortcut = new QShortcut(QKeySequence(arrow), window);
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [action, arrow] { action(arrow); });
        shortcuts << shortcut;
    }
    return shortcuts;
}

std::int32_t SlotAfterArrow(std::int32_t slot, Qt::Key arrow)
{
    if (slot < 0)
        return 0;
    std::int32_t next = slot;
    switch (arrow) {
    case Qt::Key_Left:
        next = slot - 1;
        break;
    case Qt::Key_Right:
        next = slot + 1;
        break;
    case Qt::Key_Up:
        next = slot - SlotsPerRow;
        break;
    case Qt::Key_Down:
        next = slot + SlotsPerRow;
        break;
    default:
        break;
    }
    return next >= 0 && next < CantonCount ? next : slot;
}
