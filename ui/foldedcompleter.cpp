// Completion of typed commune names that matches as the answer is judged: folded, so that
// "esch s" offers "Esch-Sauer", and "clerv" offers the French "Clervaux" beside "Klierf".
#include "foldedcompleter.h"

#include "namefold.h"

#include <QAbstractListModel>
#include <QCompleter>
#include <QLineEdit>

#include <utility>

namespace {

// The role that holds what a chosen row puts into the edit.
constexpr int InsertedRole = Qt::UserRole;

// The names as rows, held once: a data file of many communes makes many rows.
class TOfferedNames : public QAbstractListModel {
public:
    TOfferedNames(std::vector<TOfferedName> offered, QObject *parent)
        : QAbstractListModel(parent), names(std::move(offered))
    {
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const TOfferedName &offered = names[std::size_t(index.row())];
        if (role == InsertedRole || (role == Qt::DisplayRole && offered.OwnName.isEmpty()))
            return offered.Name;
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1 (%2)").arg(offered.Name, offered.OwnName);
        return QVariant();
    }

private:
    std::vector<TOfferedName> names;
};

} // namespace

TFoldedNameFilter::TFoldedNameFilter(const std::vector<TOfferedName> &names, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    for (const TOfferedName &offered : names)
        folded.push_back(FoldedName(offered.Name.toStdString()));
    setSourceModel(new TOfferedNames(names, this));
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

void SetFoldedCompletion(QLineEdit *edit, const std::vector<TOfferedName> &names)
{
    delete edit->completer();
    auto *completer = new QCompleter(edit);
    auto *filter = new TFoldedNameFilter(names, completer);
    completer->setModel(filter);
    completer->setCompletionRole(InsertedRole);
    // The filter has chosen the rows already; the completer shows them as they are. The edit
    // asks for the completion after telling of the edit, so the filter is set by then.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    QObject::connect(edit, &QLineEdit::textEdited, filter, &TFoldedNameFilter::SetTyped);
    edit->setCompleter(completer);
}

void SetFoldedCompletion(QLineEdit *edit, const QStringList &names)
{
    std::vector<TOfferedName> offered;
    for (const QString &name : names)
        offered.push_back({name, QString()});
    SetFoldedCompletion(edit, offered);
}
