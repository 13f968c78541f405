// A button that takes a double click as one press.
#include "singlepress.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

// Qt delivers a double click's second press as a double-click event in place of a press, and
// a button takes that for a press of its own; dropping it leaves its release with nothing to
// complete.
class TDoubleClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TakeDoubleClickAsOnePress(QAbstractButton *button)
{
    button->installEventFilter(new TDoubleClickFilter(button));
}
