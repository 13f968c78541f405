// An image control that draws its picture by the quiz's picture-drawing rules.
#include "emblemimage.h"

#include <QMouseEvent>
#include <QPainter>

QSize FitPictureSize(QSize picture, QSize box)
{
    const int height = picture.height() * box.width() / picture.width();
    if (height <= box.height())
        return {box.width(), height};
    return {picture.width() * box.height() / picture.height(), box.height()};
}

TEmblemImage::TEmblemImage(QWidget *parent) : QWidget(parent) {}

void TEmblemImage::setPicture(const QImage &picture)
{
    shownPicture = picture;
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
}

QSize TEmblemImage::drawnSize() const
{
    const QSize natural = shownPicture.size();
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
    if (isProportional)
        painter.drawImage(QRect(QPoint(0, 0), drawn), shownPicture);
    else
        painter.drawImage(QPoint(0, 0), shownPicture, QRect(QPoint(0, 0), drawn));
}

void TEmblemImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
