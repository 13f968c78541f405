// Tests of the folded completion: typing into a real edit offers the names that match folded,
// those that begin so first, and choosing one from the list with Return puts it into the edit.
#include <QtTest>

#include "foldedcompleter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QStringList Names = {
    u"Bech"_s,       u"Esch-Uelzecht"_s,  u"Käerjeng"_s,          u"Lac de la Haute-Sûre"_s,
    u"Esch-Sauer"_s, u"Weiler-la-Tour"_s, u"Bous-Waldbriedemes"_s};

QStringList Offered(const QLineEdit &edit)
{
    const QAbstractItemModel *model = edit.completer()->completionModel();
    QStringList offered;
    for (int row = 0; row < model->rowCount(); ++row)
        offered << model->index(row, 0).data().toString();
    return offered;
}

} // namespace

class TestFoldedCompleter : public QObject {
    Q_OBJECT

private slots:
    void offersFoldedMatches_data();
    void offersFoldedMatches();
    void choosingFillsTheEdit();
};

void TestFoldedCompleter::offersFoldedMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("folded hyphen") << u"esch s"_s << QStringList{u"Esch-Sauer"_s};
    QTest::newRow("prefix of two, in the list's order")
        << u"ESCH"_s << QStringList{u"Esch-Uelzecht"_s, u"Esch-Sauer"_s};
    QTest::newRow("diaeresis left out") << u"kae"_s << QStringList{u"Käerjeng"_s};
    QTest::newRow("within, after those that begin so")
        << u"e"_s
        << QStringList{u"Esch-Uelzecht"_s,     u"Esch-Sauer"_s,           u"Bech"_s,
                       u"Käerjeng"_s,          u"Lac de la Haute-Sûre"_s, u"Weiler-la-Tour"_s,
                       u"Bous-Waldbriedemes"_s};
    QTest::newRow("blanks for hyphens") << u"weiler la t"_s << QStringList{u"Weiler-la-Tour"_s};
    QTest::newRow("nothing matches") << u"xyz"_s << QStringList{};
}

void TestFoldedCompleter::offersFoldedMatches()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QLineEdit edit;
    SetFoldedCompletion(&edit, Names);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QTest::keyClicks(&edit, typed);
    QCOMPARE(Offered(edit), offered);
    QCOMPARE(edit.completer()->popup()->isVisible(), !offered.isEmpty());
    // Clearing the edit offers nothing again.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(Offered(edit).isEmpty());
}

void TestFoldedCompleter::choosingFillsTheEdit()
{
    QLineEdit edit;
    SetFoldedCompletion(&edit, Names);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QTest::keyClicks(&edit, QStringLiteral("sauer"));
    QAbstractItemView *popup = edit.completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QSignalSpy returns(&edit, &QLineEdit::returnPressed);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // The edit tells of the Return as well, which the name quiz answers on.
    QCOMPARE(returns.count(), 1);
    QCOMPARE(edit.text(), u"Esch-Sauer"_s);
}

QTEST_MAIN(TestFoldedCompleter)
#include "tst_foldedcompleter.moc"
