// Completion of typed commune names that matches as the answer is judged: folded, so that
// "esch s" offers "Esch-Sauer", and "clerv" offers the French "Clervaux" beside "Klierf".
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;

// A name the completion offers: the name matched and put into the edit when chosen, and the
// commune's own name where that is another one, which the row shows beside it.
struct TOfferedName {
    QString Name;
    QString OwnName;
};

// The names whose folded form holds the folded text typed; those it begins come first, each
// group in the list's order. Nothing is offered before a letter or digit is typed.
class TFoldedNameFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TFoldedNameFilter(const std::vector<TOfferedName> &names, QObject *parent = nullptr);
    void SetTyped(const QString &typed);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool Begins(int sourceRow) const;

    std::vector<std::string> folded; // the names folded, by row
    std::string typedFolded;
};

// Gives the edit a completer over the names that filters by the folded text as it is typed; a
// row shows "Clervaux (Klierf)" for a name with an own name beside it. It replaces the
// completer the edit had.
void SetFoldedCompletion(QLineEdit *edit, const std::vector<TOfferedName> &names);
void SetFoldedCompletion(QLineEdit *edit, const QStringList &names);
