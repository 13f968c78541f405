// A layout that sets its widgets side by side in reading order and wraps them onto further rows
// where the width ends, as a line of text wraps; the height follows the width.
#pragma once

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget *parent = nullptr);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the visible items within the rect, or only measures when told to; the height used.
    int Arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> items;
};
