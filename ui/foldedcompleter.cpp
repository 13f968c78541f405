// Completion of typed commune names that matches as the answer is judged: folded, so that
// "esch s" offers "Esch-Sauer".
#include "foldedcompleter.h"

#include "namefold.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

TFoldedNameFilter::TFoldedNameFilter(const QStringList &names, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    for (const QString &name : names)
        folded.push_back(FoldedName(name.toStdString()));
    setSourceModel(new QStringListModel(names, this));
    sort(0);
}

void TFoldedNameFilter::SetTyped(const QString &typed)
{
    typedFolded = FoldedName(typed.toStdString());
    invalidate();
}

bool TFoldedNameFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return !typedFolded.empty() &&
           folded[static_cast<std::size_t>(sourceRow)].find(typedFolded) != std::string::npos;
}

bool TFoldedNameFilter::Begins(int sourceRow) const
{
    return folded[static_cast<std::size_t>(sourceRow)].compare(0, typedFolded.size(),
                                                               typedFolded) == 0;
}

bool TFoldedNameFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftBegins = Begins(left.row());
    const bool rightBegins = Begins(right.row());
    return leftBegins != rightBegins ? leftBegins : left.row() < right.row();
}

void SetFoldedCompletion(QLineEdit *edit, const QStringList &names)
{
    auto *completer = new QCompleter(edit);
    auto *filter = new TFoldedNameFilter(names, completer);
    completer->setModel(filter);
    // The filter has chosen the rows already; the completer shows them as they are. The edit
    // asks for the completion after telling of the edit, so the filter is set by then.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    QObject::connect(edit, &QLineEdit::textEdited, filter, &TFoldedNameFilter::SetTyped);
    edit->setCompleter(completer);
}
