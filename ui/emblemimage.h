// An image control that draws its picture by the quiz's picture-drawing rules.
#pragma once

#include "jpegpicture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>

class TEmblemImage : public QWidget {
    Q_OBJECT
    // Proportional: the picture is scaled down to fit, or always fitted while stretched.
    // Otherwise it is drawn at its natural size and cut at the control's edges.
    Q_PROPERTY(bool proportional READ proportional WRITE setProportional)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit TEmblemImage(QWidget *parent = nullptr);

    // A picture drawn by its own size.
    void setPicture(const QImage &picture);
    // A picture drawn by the size its file declares, whatever size it was decoded at.
    void setPicture(const TDecodedPicture &picture);
    void clearPicture();
    const QImage &picture() const { return shownPicture; }
    QSize naturalSize() const { return pictureSize; }

    bool proportional() const { return isProportional; }
    void setProportional(bool on);
    bool stretch() const { return isStretched; }
    void setStretch(bool on);

    // The size the picture is drawn at, from the top-left corner; empty when nothing is drawn.
    QSize drawnSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage shownPicture;
    QSize pictureSize;
    bool isProportional = false;
    bool isStretched = false;
};

// The fit rule: the largest size of the picture's shape within the box, by integer divisions.
QSize FitPictureSize(QSize picture, QSize box);

// The canton's coat of arms read afresh and scaled down to fit the box, for a small picture
// beside a text; null when the picture cannot be read, where the text alone is shown.
QPixmap EmblemThumbnail(const std::string &canton, QSize box);
