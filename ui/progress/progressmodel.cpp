// The table of the progress window: one row per quiz kind that has cards, with what is seen,
// known and due of it, and how its answers went.
#include "progressmodel.h"

#include "quizkinds.h"
#include "quizrules.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const std::array<QString, 7> Headers = {QStringLiteral("Quiz"),      QStringLiteral("Gesinn"),
                                        QStringLiteral("Gewosst"),   QStringLiteral("Fälleg"),
                                        QStringLiteral("An 7 Deeg"), QStringLiteral("Äntwerten"),
                                        QStringLiteral("Richteg")};

// What the counted columns count, for their titles' tooltips; the others' titles say it.
const std::array<QString, 7> HeaderTips = {
    QString(),
    QString(),
    QStringLiteral("Wat Dir elo wësst: net méi am Léieren, net fälleg, an Dir erënnert Iech "
                   "mat op d'mannst 90 % drun."),
    QStringLiteral("Wat elo erëm gefrot gëtt: „Léieren“ → „Widderhuelen“."),
    QStringLiteral("Wat bannent 7 Deeg erëm gefrot gëtt, dat vun elo mat."),
    QString(),
    QString()};

// Large counts of answers have their thousands grouped, as the quiz writes inhabitants.
QString Count(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

} // namespace

int TProgressModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kinds.size());
}

int TProgressModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Headers.size());
}

QVariant TProgressModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return Headers[static_cast<std::size_t>(section)];
        if (role == Qt::ToolTipRole && !HeaderTips[static_cast<std::size_t>(section)].isEmpty())
            return HeaderTips[static_cast<std::size_t>(section)];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TProgressModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole)
        return CellText(kinds[static_cast<std::size_t>(index.row())], index.column());
    if (role == Qt::TextAlignmentRole && index.column() != KindColumn)
        return QVariant::fromValue<Qt::Alignment>(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QString TProgressModel::CellText(const TKindProgress &kind, int column) const
{
    switch (column) {
    case KindColumn:
        return QString::fromStdString(KindName(kind.Kind));
    case SeenColumn:
        return QStringLiteral("%1 vun %2").arg(kind.Seen).arg(kind.Items);
    case KnownColumn:
        return Count(kind.Known);
    case DueNowColumn:
        return Count(kind.DueNow);
    case DueThisWeekColumn:
        return Count(kind.DueThisWeek);
    case AnswersColumn:
        return Count(kind.Answers);
    default:
        if (kind.Answers == 0)
            return QStringLiteral("–");
        return QStringLiteral("%1 %").arg(ScorePercentage(static_cast<std::int32_t>(kind.Right),
                                                          static_cast<std::int32_t>(kind.Answers)));
    }
}

// The same kinds as shown change only the rows whose figures changed: the table then redraws
// and widens its columns for those alone, as an answer changes one kind's row.
void TProgressModel::SetFigures(std::vector<TKindProgress> figures)
{
    const auto sameKind = [](const TKindProgress &shown, const TKindProgress &next) {
        return shown.Kind == next.Kind;
    };
    if (!std::equal(kinds.begin(), kinds.end(), figures.begin(), figures.end(), sameKind)) {
        beginResetModel();
        kinds = std::move(figures);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        const TKindProgress shown = std::exchange(kinds[row], figures[row]);
        // Cell by cell: the table redraws a single cell that changed, but the whole of itself
        // for a range.
        for (int column = 0; column < columnCount(); ++column)
            if (CellText(shown, column) != CellText(kinds[row], column))
                emit dataChanged(index(int(row), column), index(int(row), column));
    }
}
