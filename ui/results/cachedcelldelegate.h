// Draws a table's cells by the style's own delegate once, and then from pictures of them: for
// tables whose rows never change once added, where the view repaints every row it shows each
// time a row comes.
#pragma once

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

class QAbstractItemView;

class TCachedCellDelegate : public QStyledItemDelegate {
public:
    // Becomes the delegate of the view, whose model is set already. Rows may be added at the end;
    // any other change of the model, or of the view's style, font or palette, draws every cell
    // afresh. A table's solid grid, left to right, is drawn here as well, beside each cell, in
    // place of the table's own lines across all it shows, which cost more than the pictures.
    explicit TCachedCellDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TCellKey {
        int Row;
        int Column;
        QSize Size;
        int State;
        int Features;
        qreal PixelRatio;
        bool operator==(const TCellKey &other) const;
        friend size_t qHash(const TCellKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Row, key.Column, key.Size.width(), key.Size.height(),
                              key.State, key.Features, key.PixelRatio);
        }
    };

    void TakeGrid();
    void WatchModel();
    void DrawGridBeside(QPainter *painter, const QStyleOptionViewItem &option) const;
    QPixmap *DrawnCell(const QStyleOptionViewItem &option, const QModelIndex &index,
                       qreal pixelRatio) const;
    void Forget() { cells.clear(); }

    QAbstractItemView *table;
    bool drawsGrid = false;
    // Costs in bytes.
    mutable QCache<TCellKey, QPixmap> cells;
};
