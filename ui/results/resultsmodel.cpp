// The table behind the results window: one row per judged question of the current or last quiz.
#include "resultsmodel.h"

#include "designlook.h"
#include "emblemimage.h"
#include "quizkinds.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>

#include <array>

namespace {

const std::array<QString, 5> Headers = {
    QStringLiteral("Nr."), QStringLiteral("Fro"), QStringLiteral("Äntwert"),
    QStringLiteral("Richteg Äntwert"), QStringLiteral("Resultat")};

// Small enough for a table row, large enough to tell the coats of arms apart.
const QSize EmblemBox(32, 32);

// A wrong row has the word "Falsch" and an icon as well; its colours are set together, so the
// text stays readable on a dark theme.
const QColor WrongRowBackground(255, 215, 215);
const QColor WrongRowText(Qt::black);

} // namespace

int TResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(quiz.Questions().size());
}

int TResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Headers.size());
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return Headers[static_cast<std::size_t>(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TResultsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const TJudgedQuestion &judged = quiz.Questions()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return CellText(judged, index.column());
    case Qt::DecorationRole:
        return CellDecoration(judged, index.column());
    case Qt::BackgroundRole:
        return judged.Correct ? QVariant() : QBrush(WrongRowBackground);
    case Qt::ForegroundRole:
        return judged.Correct ? QVariant() : QBrush(WrongRowText);
    case Qt::TextAlignmentRole:
        if (index.column() == NumberColumn)
            return QVariant::fromValue<Qt::Alignment>(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TResultsModel::CellText(const TJudgedQuestion &judged, int column) const
{
    switch (column) {
    case NumberColumn:
        return judged.Number;
    case QuestionColumn:
        return kindsShown ? Text(KindName(judged.Kind) + ": " + judged.Question)
                          : Text(judged.Question);
    case GivenColumn:
        return Text(ShownAnswer(judged.Given));
    case RightColumn:
        return Text(ShownAnswer(judged.Right));
    default:
        return judged.Correct ? QStringLiteral("Richteg") : QStringLiteral("Falsch");
    }
}

QVariant TResultsModel::CellDecoration(const TJudgedQuestion &judged, int column) const
{
    if (column == VerdictColumn && !judged.Correct)
        return WrongIcon();
    // Coats of arms are shown where they are the answers.
    if (RulesOf(judged.Kind).AnsweredBy != TAnsweredBy::EmblemPicker)
        return QVariant();
    if (column == GivenColumn)
        return EmblemPicture(judged.Given);
    if (column == RightColumn)
        return EmblemPicture(judged.Right);
    return QVariant();
}

// One icon for every wrong row: each icon made afresh would draw into pixmaps of its own, and
// Qt's pixmap cache would keep them all.
QIcon TResultsModel::WrongIcon() const
{
    if (wrongIcon.isNull())
        wrongIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    return wrongIcon;
}

// Each canton's picture is decoded once, when a row first shows it. One that cannot be read
// leaves its cell with the name alone.
QVariant TResultsModel::EmblemPicture(const std::string &canton) const
{
    if (canton.empty())
        return QVariant();
    const auto [place, isNew] = emblems.try_emplace(canton);
    if (isNew)
        place->second = EmblemThumbnail(canton, EmblemBox);
    return place->second.isNull() ? QVariant() : QVariant(place->second);
}

void TResultsModel::StartQuiz(bool kindsMixed)
{
    beginResetModel();
    quiz.StartQuiz();
    kindsShown = kindsMixed;
    endResetModel();
}

void TResultsModel::Add(const TJudgedQuestion &judged)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    quiz.Add(judged);
    endInsertRows();
}

void TResultsModel::FinishQuiz() { quiz.FinishQuiz(); }
