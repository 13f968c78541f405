// An image control that draws its picture by the quiz's picture-drawing rules.
#include "emblemimage.h"

#include "accessiblefactory.h"
#include "apperror.h"
#include "emblempicture.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Lets a screen reader find a picture, see whether it is the selected one and click it; the
// name is the slot's, so it never tells which canton the picture belongs to.
class TEmblemImageAccessible : public QAccessibleWidget {
public:
    explicit TEmblemImageAccessible(TEmblemImage *image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<TEmblemImage *>(widget())->stretch();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<TEmblemImage *>(widget())->clicked();
    }
};

} // namespace

QSize FitPictureSize(QSize picture, QSize box)
{
    const int height = picture.height() * box.width() / picture.width();
    if (height <= box.height())
        return {box.width(), height};
    return {picture.width() * box.height() / picture.height(), box.height()};
}

TEmblemImage::TEmblemImage(QWidget *parent) : QWidget(parent)
{
    InstallAccessibleOf<TEmblemImage, TEmblemImageAccessible>();
}

void TEmblemImage::setPicture(const QImage &picture) { setPicture({picture, picture.size()}); }

void TEmblemImage::setPicture(const TDecodedPicture &picture)
{
    shownPicture = picture.Pixels;
    pictureSize = picture.NaturalSize;
    update();
}

void TEmblemImage::clearPicture() { setPicture(QImage()); }

void TEmblemImage::setProportional(bool on)
{
    isProportional = on;
    update();
}

void TEmblemImage::setStretch(bool on)
{
    isStretched = on;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QSize TEmblemImage::drawnSize() const
{
    const QSize natural = pictureSize;
    if (natural.isEmpty())
        return {};
    if (!isProportional)
        return natural.boundedTo(size());
    const bool fits = natural.width() <= width() && natural.height() <= height();
    return (fits && !isStretched) ? natural : FitPictureSize(natural, size());
}

void TEmblemImage::paintEvent(QPaintEvent *)
{
    const QSize drawn = drawnSize();
    if (drawn.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isProportional) {
        painter.drawImage(QRect(QPoint(0, 0), drawn), shownPicture);
        return;
    }
    // The part that shows, in the pixels of a picture that may have been decoded scaled down.
    const qreal scaleX = qreal(shownPicture.width()) / pictureSize.width();
    const qreal scaleY = qreal(shownPicture.height()) / pictureSize.height();
    painter.drawImage(QRectF(QPointF(0, 0), drawn), shownPicture,
                      QRectF(0, 0, drawn.width() * scaleX, drawn.height() * scaleY));
}

void TEmblemImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QPixmap EmblemThumbnail(const std::string &canton, QSize box)
{
    try {
        return QPixmap::fromImage(LoadEmblemPicture(canton).Pixels.scaled(
            box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const AppError &) {
        return QPixmap();
    }
}
