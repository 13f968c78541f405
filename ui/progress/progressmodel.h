// The table of the progress window: one row per quiz kind that has cards, with what is seen,
// known and due of it, and how its answers went.
#pragma once

#include "progressfigures.h"

#include <QAbstractTableModel>

#include <vector>

class TProgressModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn {
        KindColumn,
        SeenColumn,
        KnownColumn,
        DueNowColumn,
        DueThisWeekColumn,
        AnswersColumn,
        RightColumn
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetFigures(std::vector<TKindProgress> figures);

private:
    QString CellText(const TKindProgress &kind, int column) const;

    std::vector<TKindProgress> kinds;
};

