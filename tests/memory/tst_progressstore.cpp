// Tests of the learner's store on its own: its file and layout, the rows an answer makes, the
// due cards, and stores that must be left as they are.
#include <QtTest>

#include "carddescription.h"
#include "fsrs.h"
#include "progressstore.h"
#include "storefixtures.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr TMilliseconds Noon = 1773489600000; // 2026-03-14 12:00 UTC
constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;

TAnswerRecord Answer(std::int32_t kind, const std::string &item, bool correct, TMilliseconds at,
                     const std::string &given = "Dikrech") {
    return {kind, item, given, correct, at, 1234};
}

mode_t Mode(const QString &path) {
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

// Whether this process holds a read lock on the bytes by which SQLite tells other processes that
// a connection is open: another process that finds none takes itself for the last one and
// removes the write-ahead log. Asked from a child, since a process cannot see its own locks.
bool OthersSeeAConnection(const QString &path) {
    constexpr off_t SharedFirst = 0x40000000 + 2;
    constexpr off_t SharedSize = 510;
    const pid_t child = fork();
    if (child == 0) {
        const int descriptor = open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = SharedFirst;
        lock.l_len = SharedSize;
        const bool seen =
            descriptor >= 0 && fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        _exit(seen ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

class TestProgressStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void liesInTheUsersDataFolder();
    void createsNothingUntilAsked();
    void isCreatedPrivateAndLaidOut();
    void keepsTheRecordingChoice();
    void recordsAnAnswerAndItsCard();
    void recordsOnAfterOpeningAgain();
    void keepsNamesByteForByte();
    void givesTheDueCardsEarliestFirst();
    void makesAnEditedCardAnewFromItsAnswers_data();
    void makesAnEditedCardAnewFromItsAnswers();
    void leavesABadStoreAsItIs_data();
    void leavesABadStoreAsItIs();
    void judgesACutCheckpointByWhatSqliteReads_data();
    void judgesACutCheckpointByWhatSqliteReads();
    void opensWhileAnotherInstanceCheckpoints();
    void leavesAStoreWithADamagedLogAsItIs_data();
    void leavesAStoreWithADamagedLogAsItIs();
    void refusesAnUnwritableFolder();
    void findsAReadOnlyStoreAtOnce();
    void removesWhatACutCreationLeft();
    void leavesOnlyTheStoreAfterKillsDuringItsCreation();
    void noticesItsFileRemoved_data();
    void noticesItsFileRemoved();
    void waitsNotLongForAFileInUse();
    void sharesTheStoreBetweenConnections();
    void keepsItsConnectionSeenWhenASecondOpens();
    void indexesTheAnswersByTheirTime();
    void keepsTalliesOfEveryAnswer();
    void schedulesLaterAnswersByTheKeptFit();
    void replaysEachAnswerByTheParametersThenInForce();
    void readsUnsoundKeptParametersAsTheDefaults_data();
    void readsUnsoundKeptParametersAsTheDefaults();
    void makesTheFitTableInAStoreFromBefore();
    void givesEachItemsAnswers();

private:
    std::unique_ptr<QTemporaryDir> home;
    QString StorePath() const { return home->filePath(QStringLiteral("valdora1/progress.sqlite")); }
};

void TestProgressStore::init() {
    home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestProgressStore::cleanup() {
    home.reset();
    qunsetenv("XDG_DATA_HOME");
}

void TestProgressStore::liesInTheUsersDataFolder() {
    QCOMPARE(TProgressStore::DefaultPath(), StorePath());
}

void TestProgressStore::createsNothingUntilAsked() {
    TProgressStore store;
    QVERIFY(!store.OpenExisting());
    QCOMPARE(store.Fault(), TStoreFault::None);
    QVERIFY(!store.IsOpen());
    QVERIFY(!store.Recording());
    QVERIFY(QDir(home->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestProgressStore::isCreatedPrivateAndLaidOut() {
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QCOMPARE(Mode(QFileInfo(StorePath()).absolutePath()), mode_t(0700));
        QCOMPARE(Mode(StorePath()), mode_t(0600));
        QVERIFY(!store.Recording());
    }
    // Only the store itself is left once it is closed.
    QCOMPARE(QDir(QFileInfo(StorePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("progress.sqlite")});
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA user_version")), QStringList{"1"});
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"});
    QCOMPARE(reader.Values(QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || "
                                          "\"notnull\" || ' ' || pk, ', ') "
                                          "FROM pragma_table_info('review')")),
             QStringList{"id INTEGER 0 1, answered_at INTEGER 1 0, kind INTEGER 1 0, "
                         "item TEXT 1 0, given TEXT 1 0, correct INTEGER 1 0, rating INTEGER 1 0, "
                         "took_ms INTEGER 1 0"});
    QCOMPARE(reader.Values(QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || "
                                          "\"notnull\" || ' ' || pk, ', ') "
                                          "FROM pragma_table_info('card')")),
             QStringList{"kind INTEGER 1 1, item TEXT 1 2, state INTEGER 1 0, step INTEGER 1 0, "
                         "stability REAL 1 0, difficulty REAL 1 0, due INTEGER 1 0, "
                         "last_review INTEGER 1 0, reps INTEGER 1 0, lapses INTEGER 1 0"});
}

void TestProgressStore::keepsTheRecordingChoice() {
    for (const bool on : {true, false}) {
        {
            TProgressStore store;
            QVERIFY(store.OpenOrCreate());
            QVERIFY(store.SetRecording(on));
            QCOMPARE(store.Recording(), on);
        }
        TProgressStore again;
        QVERIFY(again.OpenExisting());
        QCOMPARE(again.Recording(), on);
    }
}

void TestProgressStore::recordsAnAnswerAndItsCard() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.Record(Answer(1, "Ettelbréck", true, Noon)));
    QVERIFY(store.Record(Answer(1, "Ettelbréck", false, Noon + 10 * Minute, "Wolz")));
    QVERIFY(store.Record(Answer(4, "Dikrech", true, Noon + 11 * Minute)));
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(QStringLiteral("SELECT answered_at || '|' || kind || '|' || item || "
                                          "'|' || given || '|' || correct || '|' || rating || "
                                          "'|' || took_ms FROM review ORDER BY id")),
             (QStringList{"1773489600000|1|Ettelbréck|Dikrech|1|3|1234",
                          "1773490200000|1|Ettelbréck|Wolz|0|1|1234",
                          "1773490260000|4|Dikrech|Dikrech|1|3|1234"}));
    const TCard expected =
        ReviewCard(ReviewCard(TCard(), TRating::Good, Noon), TRating::Again, Noon + 10 * Minute);
    const std::vector<TItemCard> cards = store.Cards();
    QCOMPARE(cards.size(), std::size_t(2));
    QCOMPARE(cards[0].Kind, 1);
    QCOMPARE(cards[0].Item, std::string("Ettelbréck"));
    const TCard &card = cards[0].Card;
    QCOMPARE(card.State, expected.State);
    QCOMPARE(card.Step, expected.Step);
    QCOMPARE(card.Stability, expected.Stability);
    QCOMPARE(card.Difficulty, expected.Difficulty);
    QCOMPARE(card.Due, expected.Due);
    QCOMPARE(card.LastReview, expected.LastReview);
    QCOMPARE(card.Reps, 2);
    QCOMPARE(card.Lapses, expected.Lapses);
    QCOMPARE(cards[1].Kind, 4);
}

// Each opening has a connection of its own, and the statements of the one before are not used
// on it.
void TestProgressStore::recordsOnAfterOpeningAgain() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.Record(Answer(1, "Ettelbréck", true, Noon)));
    store.Close();
    QVERIFY(store.OpenExisting());
    QVERIFY(store.Record(Answer(1, "Ettelbréck", true, Noon + Day)));
    QVERIFY(store.OpenToRead());
    QVERIFY(store.OpenExisting());
    const std::optional<TCard> card = store.Record(Answer(1, "Ettelbréck", false, Noon + 2 * Day));
    QVERIFY(card);
    QCOMPARE(card->Reps, 3);
    QCOMPARE(TSqlReader(StorePath()).Values(QStringLiteral("SELECT COUNT(*) FROM review")),
             QStringList{"3"});
}

// Quotes, a semicolon, SQL of its own and a byte that is no UTF-8: all kept as they are.
void TestProgressStore::keepsNamesByteForByte() {
    const std::string name = "O'Brien \"Gemeng\"; DROP TABLE card; --\xE9";
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.Record(Answer(2, name, false, Noon, name)));
        QVERIFY(store.Record(Answer(2, name, true, Noon + Minute, name)));
    }
    TProgressStore store;
    QVERIFY(store.OpenExisting());
    const std::vector<TItemCard> cards = store.Cards();
    QCOMPARE(cards.size(), std::size_t(1));
    QCOMPARE(cards[0].Item, name);
    QCOMPARE(cards[0].Card.Reps, 2);
    const TSqlReader reader(StorePath());
    const QByteArray bytes(name.data(), qsizetype(name.size()));
    QCOMPARE(reader.Values(QStringLiteral("SELECT hex(item) || ' ' || typeof(item) || ' ' || "
                                          "hex(given) FROM review")),
             QStringList(2, QString::fromLatin1(bytes.toHex().toUpper() + " text " +
                                                bytes.toHex().toUpper())));
}

void TestProgressStore::givesTheDueCardsEarliestFirst() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    // Wrong answers are due again 1 minute later, right ones of new items 10 minutes later.
    QVERIFY(store.Record(Answer(1, "Beckerich", true, Noon)));
    QVERIFY(store.Record(Answer(1, "Ell", false, Noon + 2 * Minute)));
    QVERIFY(store.Record(Answer(3, "Atert", false, Noon + 2 * Minute)));
    QVERIFY(store.Record(Answer(1, "Wolz", false, Noon + 30 * Minute)));
    const auto due = [&store](TMilliseconds now) {
        QStringList items;
        for (const TItemCard &card : store.DueCards(now))
            items << QString::number(card.Kind) + QString::fromStdString(card.Item);
        return items;
    };
    QCOMPARE(due(Noon), QStringList());
    QCOMPARE(due(Noon + 3 * Minute), (QStringList{"1Ell", "3Atert"}));
    QCOMPARE(due(Noon + 10 * Minute), (QStringList{"1Ell", "3Atert", "1Beckerich"}));
    QCOMPARE(due(Noon + Day), (QStringList{"1Ell", "3Atert", "1Beckerich", "1Wolz"}));
}

void TestProgressStore::makesAnEditedCardAnewFromItsAnswers_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("answered"); // whether answers are left to make the card of
    QTest::newRow("step far below") << "UPDATE card SET step = -1000000" << true;
    QTest::newRow("step below") << "UPDATE card SET step = -3" << true;
    QTest::newRow("step of a review card") << "UPDATE card SET state = 2, step = 5" << true;
    QTest::newRow("no state") << "UPDATE card SET state = 7" << true;
    QTest::newRow("reps at the top") << "UPDATE card SET reps = 2147483647" << true;
    QTest::newRow("lapses at the top") << "UPDATE card SET lapses = 2147483647" << true;
    QTest::newRow("reps beyond 32 bits") << "UPDATE card SET reps = 4294967299" << true;
    QTest::newRow("last review at the bottom")
        << "UPDATE card SET last_review = -9223372036854775808" << true;
    QTest::newRow("due at the top") << "UPDATE card SET due = 9223372036854775807" << true;
    QTest::newRow("stability 0") << "UPDATE card SET stability = 0" << true;
    QTest::newRow("stability below 0") << "UPDATE card SET stability = -5" << true;
    QTest::newRow("stability as text") << "UPDATE card SET stability = 'vill'" << true;
    QTest::newRow("difficulty as bytes") << "UPDATE card SET difficulty = x'00'" << true;
    QTest::newRow("reps as a fraction") << "UPDATE card SET reps = 2.5" << true;
    QTest::newRow("an answer at no clock time")
        << "UPDATE review SET answered_at = -9223372036854775808 WHERE id = 1; "
           "UPDATE card SET step = -3"
        << true;
    QTest::newRow("no answers") << "DELETE FROM review; UPDATE card SET step = -3" << false;
}

// A card is a replay of its answers: one that another tool left such that the scheduler cannot
// have made it is made anew from them, read and written alike, with nothing refused.
void TestProgressStore::makesAnEditedCardAnewFromItsAnswers() {
    QFETCH(QString, edit);
    QFETCH(bool, answered);
    const std::vector<std::pair<bool, TMilliseconds>> answers = {
        {true, Noon}, {true, Noon + 10 * Minute}, {true, Noon + Day}, {false, Noon + 5 * Day}};
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        for (const auto &[correct, at] : answers)
            QVERIFY(store.Record(Answer(1, "Ell", correct, at)));
    }
    RunStatements(StorePath(), edit.split(QStringLiteral("; ")));
    TCard expected;
    const bool clockTimesOnly = !edit.contains(QStringLiteral("answered_at"));
    for (std::size_t answer = clockTimesOnly ? 0 : 1; answered && answer < answers.size(); ++answer)
        expected = ReviewCard(expected, RatingOf(answers[answer].first), answers[answer].second);

    TProgressStore store;
    QVERIFY(store.OpenExisting());
    const std::vector<TItemCard> cards = store.Cards();
    QCOMPARE(cards.size(), std::size_t(answered ? 1 : 0));
    QCOMPARE(store.DueCards(Noon + 1000 * Day).size(), cards.size());
    if (answered)
        QCOMPARE(Describe(cards[0].Card), Describe(expected));

    // The next answer goes on from the card made anew, and the card is kept whole again.
    const std::optional<TCard> saved = store.Record(Answer(1, "Ell", true, Noon + 6 * Day));
    QVERIFY(saved);
    QCOMPARE(store.Fault(), TStoreFault::None);
    const TCard next = ReviewCard(expected, TRating::Good, Noon + 6 * Day);
    QCOMPARE(Describe(*saved), Describe(next));
    QCOMPARE(Describe(store.Cards().at(0).Card), Describe(next));
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(QStringLiteral("SELECT step || ' ' || typeof(stability) || ' ' || "
                                          "reps FROM card")),
             QStringList{QStringLiteral("%1 real %2").arg(next.Step).arg(next.Reps)});
}

void TestProgressStore::leavesABadStoreAsItIs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TStoreFault>("fault");
    for (const TBadStore &bad : BadStores())
        QTest::newRow(bad.Name) << bad.Content << bad.Fault;
}

void TestProgressStore::leavesABadStoreAsItIs() {
    QFETCH(QByteArray, content);
    QFETCH(TStoreFault, fault);
    WriteStoreFile(StorePath(), content);
    const TFolderSnapshot before(QFileInfo(StorePath()).absolutePath());
    TProgressStore store;
    QVERIFY(!store.OpenExisting());
    QCOMPARE(store.Fault(), fault);
    QVERIFY(!store.OpenOrCreate());
    QCOMPARE(store.Fault(), fault);
    QVERIFY(!store.Record(Answer(1, "Ell", true, Noon)));
    QCOMPARE(TFolderSnapshot(QFileInfo(StorePath()).absolutePath()), before);
}

void TestProgressStore::judgesACutCheckpointByWhatSqliteReads_data() {
    QTest::addColumn<bool>("logCompletes");
    QTest::newRow("the log holds the pages the file lacks") << true;
    QTest::newRow("half the file, its log one answer") << false;
}

// After a full disk or a kill during a checkpoint, the file is shorter than its first page
// counts until the log's pages land: SQLite reads it whole with its log, and so does the store.
void TestProgressStore::judgesACutCheckpointByWhatSqliteReads() {
    QFETCH(bool, logCompletes);
    const TStoreFiles files = CutCheckpoint(logCompletes);
    WriteStoreFiles(StorePath(), files);
    TProgressStore store;
    if (!logCompletes) {
        QVERIFY(!store.OpenOrCreate());
        QCOMPARE(store.Fault(), TStoreFault::Truncated);
        QCOMPARE(FileBytes(StorePath()), files.Store);
        QCOMPARE(FileBytes(StorePath() + QStringLiteral("-wal")), files.Log);
        return;
    }
    QVERIFY(store.OpenExisting());
    QCOMPARE(store.LastAnswer(), std::int64_t(CutCheckpointAnswers));
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    store.Close();
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review")),
             QStringList{QString::number(CutCheckpointAnswers + 1)});
}

// A second instance that starts while the first records may find the file in the middle of a
// checkpoint, shorter than its first page counts, or its log just removed as the first closed.
// The first here checkpoints every few answers and closes now and then; every opening meanwhile
// finds the store sound.
void TestProgressStore::opensWhileAnotherInstanceCheckpoints() {
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
    }
    std::vector<QStringList> sessions(20, {QStringLiteral("PRAGMA wal_autocheckpoint = 20")});
    for (int answer = 0; answer < 3000; ++answer)
        sessions[std::size_t(answer % 20)]
            << QStringLiteral("INSERT INTO review(answered_at, kind, item, given, correct, "
                              "rating, took_ms) VALUES (%1, 1, 'Gemeng %2', '%3', 1, 3, 900)")
                   .arg(Noon + answer)
                   .arg(answer)
                   .arg(QString(80, QLatin1Char('x')));
    const pid_t child = fork();
    if (child == 0) {
        for (const QStringList &session : sessions)
            RunStatements(StorePath(), session);
        _exit(0);
    }
    QVERIFY(child > 0);
    QStringList faults;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        TProgressStore second;
        if (!second.OpenToRead())
            faults << QString::number(int(second.Fault()));
    }
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(faults, QStringList());
}

void TestProgressStore::leavesAStoreWithADamagedLogAsItIs_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<TStoreFault>("fault");
    const QByteArray log = StoreWithAnswersInItsLog(60).Log;
    QByteArray random(log.size(), '\0');
    for (char &byte : random)
        byte = char(QRandomGenerator::global()->bounded(256));
    QByteArray wrongSum = log;
    wrongSum[17] = char(wrongSum[17] ^ 0x40); // in the header's salt
    QTest::newRow("sound, as a kill leaves it") << log << TStoreFault::None;
    QTest::newRow("random bytes") << random << TStoreFault::DamagedLog;
    QTest::newRow("the header's sum wrong") << wrongSum << TStoreFault::DamagedLog;
    QTest::newRow("cut inside the header") << log.left(20) << TStoreFault::DamagedLog;
}

// SQLite passes over a log it cannot read, and the next answer overwrites it: the answers in it
// would be lost without a word.
void TestProgressStore::leavesAStoreWithADamagedLogAsItIs() {
    QFETCH(QByteArray, log);
    QFETCH(TStoreFault, fault);
    WriteStoreFiles(StorePath(), {StoreWithAnswersInItsLog(60).Store, log});
    const TFolderSnapshot before(QFileInfo(StorePath()).absolutePath());
    TProgressStore store;
    QCOMPARE(store.OpenOrCreate(), fault == TStoreFault::None);
    QCOMPARE(store.Fault(), fault);
    if (fault == TStoreFault::None) {
        QCOMPARE(store.LastAnswer(), std::int64_t(60));
        return;
    }
    QVERIFY(!store.Record(Answer(1, "Ell", true, Noon)));
    QCOMPARE(TFolderSnapshot(QFileInfo(StorePath()).absolutePath()), before);
}

void TestProgressStore::refusesAnUnwritableFolder() {
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
    }
    const QString folder = QFileInfo(StorePath()).absolutePath();
    const TReadOnlyFolder readOnly(folder);
    const TFolderSnapshot before(folder);
    TProgressStore store;
    QVERIFY(!store.OpenExisting());
    QCOMPARE(store.Fault(), TStoreFault::Unwritable);
    QVERIFY(store.Recording()); // the choice is known, for the message to tell of it
    QCOMPARE(TFolderSnapshot(folder), before);

    // Nor can a new store be made there.
    TProgressStore elsewhere(folder + QStringLiteral("/inner/progress.sqlite"));
    QVERIFY(!elsewhere.OpenOrCreate());
    QCOMPARE(elsewhere.Fault(), TStoreFault::Unwritable);
}

// SQLite opens it for reading and would make its files beside it; nothing is made there.
void TestProgressStore::findsAReadOnlyStoreAtOnce() {
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
    }
    const TReadOnlyStore readOnly(StorePath());
    const TFolderSnapshot before(QFileInfo(StorePath()).absolutePath());
    TProgressStore store;
    QVERIFY(!store.OpenExisting());
    QCOMPARE(store.Fault(), TStoreFault::Unwritable);
    QVERIFY(store.Recording());
    QVERIFY(!store.OpenOrCreate());
    QCOMPARE(TFolderSnapshot(QFileInfo(StorePath()).absolutePath()), before);
}

// A kill while a store is made leaves the file it was made in, with SQLite's files beside it; the
// next opening to write removes them, and nothing else.
void TestProgressStore::removesWhatACutCreationLeft() {
    const QByteArray unused = StoreFile({}, 0);
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    }
    const QDir folder = QFileInfo(StorePath()).absoluteDir();
    const QByteArray used = FileBytes(StorePath());
    const auto write = [&folder](const char *name, const QByteArray &content) {
        WriteStoreFile(folder.filePath(QLatin1String(name)), content);
    };
    write("progress.sqlite.GnkDyp", QByteArray()); // before SQLite wrote
    write("progress.sqlite.UHjlir", QByteArray()); // in the transaction
    write("progress.sqlite.UHjlir-journal", QByteArray(512, '\0'));
    write("progress.sqlite.FtfiNR", unused.left(4096)); // in its commit
    write("progress.sqlite.FtfiNR-journal", CreationJournal());
    write("progress.sqlite.OVYZnM", unused); // turning to the log
    write("progress.sqlite.OVYZnM-journal", CreationJournal(9));
    write("progress.sqlite.dVFRNs", unused);                 // made, not linked
    QVERIFY(link(QFile::encodeName(StorePath()).constData(), // once linked
                 QFile::encodeName(folder.filePath(QStringLiteral("progress.sqlite.nwOkDr")))
                     .constData()) == 0);
    const QStringList kept = {"progress.sqlite.backup",
                              "progress.sqlite.copied",
                              "progress.sqlite.copied-journal",
                              "progress.sqlite.Things",
                              "progress.sqlite.bak",
                              "progress.sqlite.Abc123",
                              "progress.sqlite.bSEOFT",
                              "notes.txt"};
    write("progress.sqlite.backup", used);
    write("progress.sqlite.copied", used); // a journal not of a creation beside it
    write("progress.sqlite.copied-journal", CreationJournal(3));
    write("progress.sqlite.Things", "Ell");
    write("progress.sqlite.bak", QByteArray());
    write("progress.sqlite.Abc123", QByteArray());
    write("progress.sqlite.bSEOFT", QByteArray()); // being made by another instance
    write("notes.txt", "Ell");
    const int held = open(
        QFile::encodeName(folder.filePath(QStringLiteral("progress.sqlite.bSEOFT"))).constData(),
        O_RDONLY);
    QVERIFY(held >= 0 && flock(held, LOCK_EX) == 0);

    TProgressStore opened;
    QVERIFY(opened.OpenExisting());
    opened.Close();
    close(held);
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept + QStringList{"progress.sqlite"};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(FileBytes(StorePath()), used);
    QCOMPARE(FileBytes(folder.filePath(QStringLiteral("progress.sqlite.backup"))), used);
}

// Killed at moments spread over a creation, which takes a few milliseconds here; whatever each
// kill left, the next opening leaves the store alone in its folder.
void TestProgressStore::leavesOnlyTheStoreAfterKillsDuringItsCreation() {
    QRandomGenerator moments(26);
    for (int kill = 0; kill < 60; ++kill) {
        const QString path = home->filePath(QStringLiteral("%1/progress.sqlite").arg(kill));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const pid_t child = fork();
        if (child == 0) {
            TProgressStore(path).OpenOrCreate();
            _exit(0);
        }
        QVERIFY(child > 0);
        usleep(useconds_t(moments.bounded(200, 4000)));
        ::kill(child, SIGKILL);
        int status = 0;
        QVERIFY(waitpid(child, &status, 0) == child);
        QVERIFY(TProgressStore(path).OpenOrCreate());
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"progress.sqlite"});
    }
}

void TestProgressStore::noticesItsFileRemoved_data() {
    QTest::addColumn<bool>("withItsLog");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the file removed") << false << false;
    QTest::newRow("the file and its log removed") << true << false;
    QTest::newRow("replaced by another instance's new store") << true << true;
}

// A learner who deletes the store without quitting: the answers that go on into the file
// removed are lost with it, so none is taken for stored, and another instance's new store at
// the path is left as it is.
void TestProgressStore::noticesItsFileRemoved() {
    QFETCH(bool, withItsLog);
    QFETCH(bool, replaced);
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    const QString folder = QFileInfo(StorePath()).absolutePath();
    for (const QString &file :
         QDir(folder).entryList({withItsLog ? "progress.sqlite*" : "progress.sqlite"}))
        QVERIFY(QFile::remove(folder + QLatin1Char('/') + file));
    TProgressStore other;
    if (replaced) {
        QVERIFY(other.OpenOrCreate());
        QVERIFY(other.Record(Answer(2, "Wolz", false, Noon + Minute)));
    }
    QVERIFY(!store.Record(Answer(1, "Ell", true, Noon + 2 * Minute)));
    QCOMPARE(store.Fault(), TStoreFault::Removed);
    QVERIFY(!store.IsOpen());
    QVERIFY(!store.Record(Answer(1, "Ell", true, Noon + 3 * Minute)));
    if (replaced) {
        QVERIFY(other.Record(Answer(2, "Wolz", true, Noon + 4 * Minute)));
        other.Close();
        const TSqlReader reader(StorePath());
        QCOMPARE(reader.Values(QStringLiteral("SELECT group_concat(item, ' ') FROM review")),
                 QStringList{"Wolz Wolz"});
        QCOMPARE(reader.Values(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
}

// Another program holding the write lock beyond the wait: the answer is not stored, and the
// store, in use and not broken, stores the next one once the file is free.
void TestProgressStore::waitsNotLongForAFileInUse() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(StorePath());
        QVERIFY(other.open());
        QSqlQuery holding(other);
        QVERIFY(holding.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(!store.Record(Answer(1, "Ell", false, Noon + Minute)));
        QCOMPARE(store.Fault(), TStoreFault::InUse);
        QVERIFY(!store.SetRecording(true));
        QCOMPARE(store.Fault(), TStoreFault::InUse);
        // Opened meanwhile, it is found writable, only in use.
        TProgressStore opened;
        QVERIFY(opened.OpenExisting());
        QVERIFY(store.IsWritable());
        QVERIFY(holding.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon + 2 * Minute)));
    QCOMPARE(store.LastAnswer(), std::int64_t(2));
}

// Two handles on one store, as two instances of the program have: each answer lands, and the
// card sees both.
void TestProgressStore::sharesTheStoreBetweenConnections() {
    TProgressStore first;
    TProgressStore second;
    QVERIFY(first.OpenOrCreate());
    QVERIFY(second.OpenExisting());
    for (int answer = 0; answer < 10; ++answer) {
        TProgressStore &store = answer % 2 ? second : first;
        QVERIFY(store.Record(Answer(5, "Ell", answer % 3 != 0, Noon + answer * Minute)));
    }
    QCOMPARE(first.Cards().at(0).Card.Reps, 10);
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review")), QStringList{"10"});
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// The recorder and the progress window each open the store in one program: opening the second
// must not take away the lock by which other instances see the first, or another instance that
// closes removes the log that the first goes on writing into, and its answers are lost.
void TestProgressStore::keepsItsConnectionSeenWhenASecondOpens() {
    TProgressStore recorder;
    QVERIFY(recorder.OpenOrCreate());
    QVERIFY(recorder.Record(Answer(1, "Ell", true, Noon)));
    QVERIFY(OthersSeeAConnection(StorePath()));
    TProgressStore reader;
    QVERIFY(reader.OpenExisting());
    QVERIFY(!reader.Cards().empty());
    QVERIFY(OthersSeeAConnection(StorePath()));
    reader.Close();
    QVERIFY(OthersSeeAConnection(StorePath()));
}

// The index by which the answers of the last days are read without reading them all: in a new
// store, and added to a store made before it once that is opened to be written, never while it is
// only read. The version stays 1, for older programs go on reading such a store.
void TestProgressStore::indexesTheAnswersByTheirTime() {
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    }
    const QString indexes =
        QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                       "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)");
    const QStringList all = {QStringLiteral("card_due review_answered_at review_item")};
    QCOMPARE(TSqlReader(StorePath()).Values(indexes), all);
    {
        QSqlDatabase older =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        older.setDatabaseName(StorePath());
        QVERIFY(older.open());
        QVERIFY(QSqlQuery(older).exec(QStringLiteral("DROP INDEX review_answered_at")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));

    const QString folder = QFileInfo(StorePath()).absolutePath();
    const TFolderSnapshot before(folder);
    {
        TProgressStore store;
        QVERIFY(store.OpenToRead());
        QCOMPARE(store.AnswersSince(Noon).size(), std::size_t(1));
    }
    QCOMPARE(TFolderSnapshot(folder), before);
    {
        TProgressStore store;
        QVERIFY(store.OpenExisting());
    }
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(indexes), all);
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA user_version")), QStringList{"1"});
}

namespace {

// The history in one order whatever the order read.
TStudyHistory Sorted(TStudyHistory history) {
    std::sort(history.LongSpells.begin(), history.LongSpells.end(),
              [](const TDueSpell &a, const TDueSpell &b) {
                  return std::pair(a.Due, a.Answered) < std::pair(b.Due, b.Answered);
              });
    std::sort(history.Tallies.begin(), history.Tallies.end(),
              [](const TAnswerTally &a, const TAnswerTally &b) { return a.Kind < b.Kind; });
    return history;
}

QString Described(const TStudyHistory &history) {
    QStringList parts;
    for (const TAnsweredAt &answers : history.Answers)
        parts << QStringLiteral("%1%2x%3")
                     .arg(answers.AnsweredAt)
                     .arg(answers.Correct ? '+' : '-')
                     .arg(answers.Count);
    parts << QStringLiteral("|");
    for (const TDueSpell &spell : history.LongSpells)
        parts << QStringLiteral("%1-%2").arg(spell.Due).arg(spell.Answered);
    parts << QStringLiteral("|");
    for (const TAnswerTally &tally : history.Tallies)
        parts << QStringLiteral("%1:%2/%3").arg(tally.Kind).arg(tally.Right).arg(tally.Answers);
    return parts.join(QLatin1Char(' '));
}

QString HistoryOfStore(bool toWrite) {
    TProgressStore store;
    if (!(toWrite ? store.OpenExisting() : store.OpenToRead()))
        return QStringLiteral("not opened");
    const std::optional<TStudyHistory> history = store.StudyHistory(QTimeZone("Europe/Luxembourg"));
    // Of the answers below, those of Ell five days on came after this.
    const auto weekAgo = store.CardsChangedSince(Noon + 5 * 24 * 60 * 60 * 1000 - 60 * 60 * 1000);
    if (!history || !weekAgo)
        return QStringLiteral("not read");
    QString described = Described(Sorted(*history));
    for (const TItemCard &card : *weekAgo)
        described +=
            QStringLiteral(" | %1 %2 ").arg(card.Kind).arg(QString::fromStdString(card.Item)) +
            Describe(card.Card);
    return described;
}

} // namespace

// The tallies kept as each answer is stored are those figured from the answers when a store
// without them is only read, and those it is given from its answers once opened to be written.
void TestProgressStore::keepsTalliesOfEveryAnswer() {
    constexpr TMilliseconds Hour = 60 * 60 * 1000;
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        for (const auto &[kind, item, correct, at] :
             std::vector<std::tuple<int, const char *, bool, TMilliseconds>>{
                 {1, "Ell", true, Noon},
                 {1, "Ell", true, Noon + Hour / 6},
                 {1, "Ell", false, Noon + 5 * 24 * Hour}, // long overdue: a long spell
                 {1, "Ell", true, Noon + 5 * 24 * Hour + Hour / 6},
                 {4, "Wolz", false, Noon + Hour / 2},
                 {4, "Wolz", true, Noon + Hour}})
            QVERIFY(store.Record(Answer(kind, item, correct, at)));
    }
    const QString kept = HistoryOfStore(false);
    QVERIFY2(kept.contains(QStringLiteral("| ")) && !kept.contains(QStringLiteral("| |")) &&
                 kept.contains(QStringLiteral("| 1 Ell state 2")),
             qPrintable(kept));
    {
        QSqlDatabase older =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        older.setDatabaseName(StorePath());
        QVERIFY(older.open());
        for (const char *statement :
             {"DROP TRIGGER review_tallied", "DROP TRIGGER review_untallied",
              "DROP TRIGGER card_replaced", "DROP TABLE answer_kind", "DROP TABLE answer_quarter",
              "DROP TABLE due_spell", "DROP TABLE card_before"})
            QVERIFY(QSqlQuery(older).exec(QString::fromLatin1(statement)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    const QString folder = QFileInfo(StorePath()).absolutePath();
    const TFolderSnapshot before(folder);
    QCOMPARE(HistoryOfStore(false), kept);
    QCOMPARE(TFolderSnapshot(folder), before);
    QCOMPARE(HistoryOfStore(true), kept);
    QCOMPARE(TSqlReader(StorePath()).Values(QStringLiteral("SELECT COUNT(*) FROM due_spell")),
             QStringList{QStringLiteral("1")});
}

// Parameters unlike the defaults, within the published ranges.
TSchedulerParameters OtherParameters() {
    TSchedulerParameters parameters = DefaultSchedulerParameters;
    parameters[0] = 0.5;
    parameters[2] = 4.25;
    parameters[8] = 1.5;
    parameters[20] = 0.3;
    return parameters;
}

// A kept fit schedules each answer from then on; the cards keep their due times until then, and
// forgetting the fit brings the defaults back.
void TestProgressStore::schedulesLaterAnswersByTheKeptFit() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(!store.KeptFit());
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon)));
    const TCard before = store.Cards().front().Card;

    const TKeptFit fit = {Noon + Day, 321, OtherParameters(), {0.4, 0.09}, {0.35, 0.05}};
    QVERIFY(store.KeepFit(fit));
    const std::optional<TKeptFit> kept = store.KeptFit();
    QVERIFY(kept);
    QCOMPARE(kept->FittedAt, fit.FittedAt);
    QCOMPARE(kept->Items, fit.Items);
    QCOMPARE(FsrsParametersOf(kept->Parameters), FsrsParametersOf(fit.Parameters));
    QCOMPARE(kept->Before.RmseBins, 0.09);
    QCOMPARE(kept->After.LogLoss, 0.35);
    QCOMPARE(Describe(store.Cards().front().Card), Describe(before));

    const TMilliseconds later = Noon + 3 * Day;
    const std::optional<TCard> next = store.Record(Answer(1, "Ell", true, later));
    QVERIFY(next);
    QCOMPARE(Describe(*next), Describe(ReviewCard(before, TRating::Good, later, kept->Parameters)));
    QVERIFY(Describe(*next) != Describe(ReviewCard(before, TRating::Good, later)));

    QVERIFY(store.ForgetFits());
    QVERIFY(!store.KeptFit());
    const std::optional<TCard> first = store.Record(Answer(3, "Ell", false, later));
    QVERIFY(first);
    QCOMPARE(Describe(*first), Describe(ReviewCard(TCard(), TRating::Again, later)));
    // The fit is kept in a table of its own, with every figure; forgotten, a row brings the
    // defaults back, and the fit stays for the answers it scheduled.
    QCOMPARE(TSqlReader(StorePath()).Values(
                 QStringLiteral("SELECT items || ' ' || parameters FROM scheduler_fit "
                                "ORDER BY id DESC LIMIT 1")),
             QStringList{"0 []"});
    QCOMPARE(TSqlReader(StorePath()).Values(QStringLiteral("SELECT count(*) FROM scheduler_fit")),
             QStringList{"2"});
}

// A card made anew goes through the fits kept as its answers did: each answer by the last set
// kept at or before it, the defaults before the first.
void TestProgressStore::replaysEachAnswerByTheParametersThenInForce() {
    TSchedulerParameters second = DefaultSchedulerParameters;
    second[8] = 1.0;
    second[20] = 0.5;
    const std::vector<std::pair<bool, TMilliseconds>> answers = {{true, Noon},
                                                                 {true, Noon + 10 * Minute},
                                                                 {true, Noon + 2 * Day},
                                                                 {false, Noon + 9 * Day},
                                                                 {true, Noon + 12 * Day}};
    TCard recorded;
    TCard byDefaults;
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        for (const auto &[correct, at] : answers) {
            if (at == Noon + 2 * Day)
                QVERIFY(store.KeepFit({at, 200, OtherParameters(), {0.4, 0.1}, {0.3, 0.05}}));
            if (at == Noon + 12 * Day)
                QVERIFY(store.KeepFit({at - Day, 300, second, {0.3, 0.05}, {0.25, 0.04}}));
            const std::optional<TCard> saved = store.Record(Answer(1, "Ell", correct, at));
            QVERIFY(saved);
            recorded = *saved;
            byDefaults = ReviewCard(byDefaults, RatingOf(correct), at);
        }
        // Back to the defaults from now on: the answers before keep the sets they had.
        QVERIFY(store.ForgetFits());
        const std::optional<TParameterHistory> history = store.ParameterHistory();
        QVERIFY(history);
        QCOMPARE(history->size(), std::size_t(3));
        QCOMPARE(ParametersInForce(*history, Noon + 2 * Day - 1), DefaultSchedulerParameters);
        QCOMPARE(ParametersInForce(*history, Noon + 11 * Day),
                 SchedulerParametersOf(FsrsParametersOf(second)));
    }
    QVERIFY(Describe(recorded) != Describe(byDefaults));
    RunStatements(StorePath(), {QStringLiteral("UPDATE card SET step = -3")});
    TProgressStore store;
    QVERIFY(store.OpenToRead());
    QCOMPARE(Describe(store.Cards().at(0).Card), Describe(recorded));
}

void TestProgressStore::readsUnsoundKeptParametersAsTheDefaults_data() {
    QTest::addColumn<QString>("parameters");
    QTest::newRow("no JSON") << QStringLiteral("0.2 1.3");
    QTest::newRow("too few") << QStringLiteral("[0.212, 1.2931]");
    QTest::newRow("a text among them") << QStringLiteral(
        "[\"x\",1.2931,2.3065,8.2956,6.4133,0.8334,3.0194,0.001,1.8722,0.1666,0.796,1.4835,"
        "0.0614,0.2629,1.6483,0.6014,1.8729,0.5425,0.0912,0.0658,0.1542]");
    QTest::newRow("out of its range") << QStringLiteral(
        "[0.212,1.2931,2.3065,8.2956,6.4133,0.8334,3.0194,0.001,1.8722,0.1666,0.796,1.4835,"
        "0.0614,0.2629,1.6483,0.6014,1.8729,0.5425,0.0912,0.0658,5]");
}

// Another tool may have written anything there: the store still opens and schedules by the
// defaults, and the row stays as it is.
void TestProgressStore::readsUnsoundKeptParametersAsTheDefaults() {
    QFETCH(QString, parameters);
    QVERIFY(TProgressStore().OpenOrCreate());
    RunStatements(StorePath(), {QStringLiteral("INSERT INTO scheduler_fit(fitted_at, items, "
                                               "parameters, log_loss_before, rmse_bins_before, "
                                               "log_loss_after, rmse_bins_after) VALUES (1, 100, "
                                               "'%1', 0.4, 0.1, 0.3, 0.05)")
                                    .arg(parameters)});
    TProgressStore store;
    QVERIFY(store.OpenExisting());
    QVERIFY(!store.KeptFit());
    const std::optional<TCard> card = store.Record(Answer(1, "Ell", true, Noon));
    QVERIFY(card);
    QCOMPARE(Describe(*card), Describe(ReviewCard(TCard(), TRating::Good, Noon)));
    QCOMPARE(TSqlReader(StorePath()).Values(QStringLiteral("SELECT parameters FROM scheduler_fit")),
             QStringList{parameters});
}

// A store made before the table: read as it is with the defaults, the table made once it is
// opened to be written, the version still 1.
void TestProgressStore::makesTheFitTableInAStoreFromBefore() {
    WriteStoreFile(StorePath(), StoreFile({QStringLiteral("DROP TABLE scheduler_fit")}, 3));
    const QString tables = QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'scheduler_fit'");
    const QString folder = QFileInfo(StorePath()).absolutePath();
    const TFolderSnapshot before(folder);
    {
        TProgressStore store;
        QVERIFY(store.OpenToRead());
        QVERIFY(!store.KeptFit());
        QCOMPARE(store.Cards().size(), std::size_t(3));
    }
    QCOMPARE(TFolderSnapshot(folder), before);
    {
        TProgressStore store;
        QVERIFY(store.OpenExisting());
        QVERIFY(store.KeepFit({Noon, 80, OtherParameters(), {0.4, 0.1}, {0.3, 0.05}}));
    }
    const TSqlReader reader(StorePath());
    QCOMPARE(reader.Values(tables), QStringList{"1"});
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA user_version")), QStringList{"1"});
    QCOMPARE(reader.Values(QStringLiteral("SELECT parameters FROM scheduler_fit")),
             QStringList{"[0.5,1.2931,4.25,8.2956,6.4133,0.8334,3.0194,0.001,1.5,0.1666,0.796,"
                         "1.4835,0.0614,0.2629,1.6483,0.6014,1.8729,0.5425,0.0912,0.0658,0.3]"});
}

// What the fit reads: each item's answers in their time order, items of two kinds apart.
void TestProgressStore::givesEachItemsAnswers() {
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.Record(Answer(1, "Ell", true, Noon + Day)));
    QVERIFY(store.Record(Answer(1, "Ell", false, Noon)));
    QVERIFY(store.Record(Answer(3, "Ell", true, Noon)));
    QVERIFY(store.Record(Answer(1, "Bech", true, Noon)));
    const auto histories = store.AnswerHistories();
    QVERIFY(histories);
    QStringList shown;
    for (const TAnswerHistory &history : *histories) {
        QStringList answers;
        for (const TFitAnswer &answer : history)
            answers << QStringLiteral("%1:%2")
                           .arg((answer.AnsweredAt - Noon) / Day)
                           .arg(int(answer.Rating));
        shown << answers.join(QLatin1Char(' '));
    }
    QCOMPARE(shown, (QStringList{"0:3", "0:1 1:3", "0:3"}));
}

QTEST_GUILESS_MAIN(TestProgressStore)
#include "tst_progressstore.moc"
