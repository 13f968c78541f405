// Window tests of "Léieren" → "Fortschrëtt exportéieren…" and "Fortschrëtt vun engem anere
// Computer derbäisetzen…": the file dialogs answered as a learner would, the files written read
// back, the answers added told, and a file that is no store refused with the store's own words.
#include "progressexport.h"
#include "progressstore.h"
#include "storefixtures.h"
#include "windowtestkit.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;

QAction *ExportCommand() { return MainControl<QAction>("mLearnExport"); }
QAction *MergeCommand() { return MainControl<QAction>("mLearnMerge"); }

// Answers the next file dialog with the path in its name field, then its default button; the
// completer's list, which typing opens, is left out of it.
std::shared_ptr<bool> ChooseInFileDialog(const QString &path)
{
    auto chosen = std::make_shared<bool>(false);
    OnNextModalDialog(
        [path, chosen](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            *chosen = files && files->testOption(QFileDialog::DontUseNativeDialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog *>(files)->accept(); // its own check of the name first
        },
        "QFileDialog");
    return chosen;
}

void Record(const QString &path, const std::vector<TAnswerRecord> &answers)
{
    TProgressStore store(path);
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.SetRecording(true));
    for (const TAnswerRecord &answer : answers)
        QVERIFY(store.Record(answer));
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
}

} // namespace

class TestProgressTransfer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsNeedAStore();
    void exportsIntoTheFolderChosen();
    void tellsOfAFolderThatCannotBeWritten();
    void addsAnotherComputersAnswers();
    void refusesAFileThatIsNoStore();

private:
    void Start(const std::vector<TAnswerRecord> &answers);

    std::optional<QTemporaryDir> home;
    std::optional<TQuizFolder> folder;
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
};

void TestProgressTransfer::init()
{
    home.emplace();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestProgressTransfer::cleanup()
{
    EndQuiz();
    CancelPendingDialogAnswers();
    folder.reset();
    home.reset();
}

void TestProgressTransfer::Start(const std::vector<TAnswerRecord> &answers)
{
    Record(TProgressStore::DefaultPath(), answers);
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

// Without a store there is nothing to export or to add to.
void TestProgressTransfer::commandsNeedAStore()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(!ExportCommand()->isEnabled());
    QVERIFY(!MergeCommand()->isEnabled());
    QVERIFY(!MergeCommand()->toolTip().isEmpty());
}

// Both files, as the export writes them of what the store holds; a name with a comma, quotes and
// a line break among them.
void TestProgressTransfer::exportsIntoTheFolderChosen()
{
    Start({{1, "Esch, \"Uelzecht\"\nSüd", "Dikrech", false, now - Minute, 900},
           {4, "Dikrech", "Dikrech", true, now, 700}});
    QTemporaryDir target;
    const auto chosen = ChooseInFileDialog(target.path());
    ChooseMenu(fTarvo1, "mLearn", "mLearnExport");
    QVERIFY(*chosen);
    TProgressStore store;
    QVERIFY(store.OpenToRead());
    const QByteArray answers = Contents(QDir(target.path()).filePath(AnswersFileName));
    QCOMPARE(answers, AnswersCsv(store.Reviews().value()));
    QVERIFY(answers.contains("\"Esch, \"\"Uelzecht\"\"\nSüd\""));
    const QByteArray items = Contents(QDir(target.path()).filePath(ItemsFileName));
    QCOMPARE(items.count('\n'), 4); // the header, two items, one with a line break in its name
}

// Where the first file cannot be put, the learner is told, and neither is written.
void TestProgressTransfer::tellsOfAFolderThatCannotBeWritten()
{
    Start({{4, "Dikrech", "Dikrech", true, now, 700}});
    QTemporaryDir target;
    QVERIFY(QDir(target.path()).mkdir(AnswersFileName)); // a folder in the first file's place
    const auto chosen = ChooseInFileDialog(target.path());
    const auto told = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mLearn", "mLearnExport");
    QVERIFY(*chosen);
    QTRY_VERIFY(told->seen);
    QCOMPARE(told->icon, QMessageBox::Warning);
    QVERIFY2(told->text.contains(AnswersFileName), qPrintable(told->text));
    QVERIFY(!QFileInfo::exists(QDir(target.path()).filePath(ItemsFileName)));
}

// The answers the other store holds and this one does not are added and told; the other file is
// left as it was, and the same file again adds nothing.
void TestProgressTransfer::addsAnotherComputersAnswers()
{
    Start({{1, "Ell", "Ell", true, now - 2 * Minute, 900}});
    QTemporaryDir laptop;
    const QString other = QDir(laptop.path()).filePath(QStringLiteral("progress.sqlite"));
    Record(other, {{1, "Ell", "Ell", true, now - 2 * Minute, 900},
                   {1, "Ell", "Wolz", false, now - Minute, 900},
                   {4, "Dikrech", "Dikrech", true, now, 700}});
    const TFolderSnapshot untouched(laptop.path());
    ChooseMenu(fTarvo1, "mLearn", "mLearnResults"); // the menu looked at once recording is open
    QVERIFY(MergeCommand()->isEnabled());
    for (const QString &expected :
         {QStringLiteral("2 Äntwerten derbäigesat, 2 Froen nei gerechent."),
          QStringLiteral("0 Äntwerten derbäigesat, 0 Froen nei gerechent.")}) {
        const auto chosen = ChooseInFileDialog(other);
        const auto told = AnswerNextMessageBox(QMessageBox::Ok);
        ChooseMenu(fTarvo1, "mLearn", "mLearnMerge");
        QVERIFY(*chosen);
        QTRY_VERIFY(told->seen);
        QCOMPARE(told->text, expected);
        QCOMPARE(told->icon, QMessageBox::Information);
    }
    QCOMPARE(TFolderSnapshot(laptop.path()), untouched);
    TProgressStore store;
    QVERIFY(store.OpenToRead());
    QCOMPARE(store.Reviews()->size(), std::size_t(3));
}

// A file that is no store is named as the store's checks judge it, and nothing is added.
void TestProgressTransfer::refusesAFileThatIsNoStore()
{
    Start({{1, "Ell", "Ell", true, now, 900}});
    QTemporaryDir elsewhere;
    const QString garbage = QDir(elsewhere.path()).filePath(QStringLiteral("progress.sqlite"));
    WriteStoreFile(garbage, "no store at all\n");
    const TFolderSnapshot before(QFileInfo(TProgressStore::DefaultPath()).absolutePath());
    const auto chosen = ChooseInFileDialog(garbage);
    const auto told = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mLearn", "mLearnMerge");
    QVERIFY(*chosen);
    QTRY_VERIFY(told->seen);
    QCOMPARE(told->text,
             QStringLiteral("D'Datei „%1“ ass keng SQLite-Datebank, oder si ass beschiedegt.")
                 .arg(garbage));
    QCOMPARE(TFolderSnapshot(QFileInfo(TProgressStore::DefaultPath()).absolutePath()), before);
    QCOMPARE(Contents(garbage), QByteArray("no store at all\n"));
}

QTEST_MAIN(TestProgressTransfer)
#include "tst_progresstransfer.moc"
