// Helpers for tests of the learner's store.
#include "storefixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the work on a connection of its own to the database of the path, closed after it.
void WithConnection(const QString &path, const std::function<void(QSqlQuery &)> &work) {
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        work(query);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// A SQLite database made by the statements, as its file's bytes.
QByteArray SqliteFile(const QStringList &statements) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("made.sqlite"));
    RunStatements(path, statements);
    return FileBytes(path);
}

// Answers added to the store at the path through a connection that never checkpoints, and the
// files as they are while it is still open.
TStoreFiles AddAnswersToTheLog(const QString &path, int answers) {
    TStoreFiles files;
    WithConnection(path, [&](QSqlQuery &query) {
        if (!query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")) ||
            !query.exec(
                QStringLiteral("WITH RECURSIVE answer(number) AS (SELECT 1 UNION ALL SELECT "
                               "number + 1 FROM answer WHERE number < %1) INSERT INTO "
                               "review(answered_at, kind, item, given, correct, rating, took_ms) "
                               "SELECT 1773489600000 + number, 1, 'Gemeng ' || number, 'Dikrech', "
                               "1, 3, 900 FROM answer")
                    .arg(answers)))
            qFatal("cannot add answers to %s", qPrintable(path));
        files = {FileBytes(path), FileBytes(path + QStringLiteral("-wal"))};
    });
    return files;
}

} // namespace

QByteArray StoreFile(const QStringList &afterwards, int answers) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    {
        TProgressStore store(path);
        if (!store.OpenOrCreate())
            qFatal("cannot make a store in %s", qPrintable(folder.path()));
        for (int answer = 0; answer < answers; ++answer)
            store.Record({answer % 5 + 1, "Gemeng " + std::to_string(answer), "Dikrech",
                          answer % 2 == 0, 1773489600000 + answer * 1000, 900});
    }
    RunStatements(path, afterwards);
    return FileBytes(path);
}

QByteArray FileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TStoreFiles StoreWithAnswersInItsLog(int answers) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    TProgressStore(path).OpenOrCreate();
    return AddAnswersToTheLog(path, answers);
}

TStoreFiles CutCheckpoint(bool logCompletes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    {
        TProgressStore store(path);
        store.OpenOrCreate();
        for (int answer = 0; answer < CutCheckpointAnswers - 3000; ++answer)
            store.Record({1, "Ell", "Ell", true, 1773489600000 + answer * 1000, 900});
    }
    const QByteArray before = FileBytes(path);
    const QByteArray log = AddAnswersToTheLog(path, 3000).Log;
    const QByteArray after = FileBytes(path); // checkpointed as the connection closed
    const int pageSize = (std::uint8_t(after[16]) << 8) | std::uint8_t(after[17]);
    if (logCompletes)
        return {after.left(pageSize) + before.mid(pageSize), log};
    const QByteArray oneAnswer = AddAnswersToTheLog(path, 1).Log;
    return {after.left(after.size() / pageSize / 2 * pageSize), oneAnswer};
}

void WriteStoreFiles(const QString &path, const TStoreFiles &files) {
    WriteStoreFile(path, files.Store);
    WriteStoreFile(path + QStringLiteral("-wal"), files.Log);
}

QByteArray CreationJournal(std::uint32_t pages) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("made.sqlite"));
    QByteArray journal;
    WithConnection(path, [&](QSqlQuery &query) {
        query.exec(QStringLiteral("BEGIN"));
        query.exec(QStringLiteral("CREATE TABLE setting(name TEXT PRIMARY KEY, value TEXT)"));
        journal = FileBytes(path + QStringLiteral("-journal"));
        query.exec(QStringLiteral("ROLLBACK"));
    });
    if (journal.size() < 20)
        qFatal("no journal of a creation");
    journal.replace(0, 8, QByteArray::fromHex("d9d505f920a163d7"));
    qToBigEndian(pages, journal.data() + 16);
    return journal;
}

TSqlReader::TSqlReader(const QString &path)
    : name(QStringLiteral("reader-%1").arg(quintptr(this))) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    database.setDatabaseName(path);
    if (!database.open())
        qWarning("cannot read %s", qPrintable(path));
}

TSqlReader::~TSqlReader() {
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

QStringList TSqlReader::Values(const QString &statement) const {
    QSqlQuery query(QSqlDatabase::database(name, false));
    QStringList values;
    if (!query.exec(statement))
        values << QStringLiteral("failed: ") + statement;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

void RunStatements(const QString &path, const QStringList &statements) {
    WithConnection(path, [&statements](QSqlQuery &query) {
        for (const QString &statement : statements)
            if (!query.exec(statement))
                qFatal("fixture statement failed: %s", qPrintable(statement));
    });
}

QList<TBadStore> BadStores() {
    const QByteArray store = StoreFile();
    QByteArray damaged = store;
    damaged.replace(100, 3000, QByteArray(3000, '\xFF'));
    return {
        {"garbage", QByteArray("Gemeng;Kanton\nEll;Réiden\n").repeated(300),
         TStoreFault::NotSqlite},
        {"damaged pages", damaged, TStoreFault::NotSqlite},
        {"empty", QByteArray(), TStoreFault::Truncated},
        {"truncated header", store.left(60), TStoreFault::Truncated},
        {"truncated", store.left(store.size() / 2), TStoreFault::Truncated},
        {"foreign layout",
         SqliteFile({QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)"),
                     QStringLiteral("INSERT INTO notes(text) VALUES ('keep me')")}),
         TStoreFault::ForeignLayout},
        {"a column changed",
         StoreFile({QStringLiteral("ALTER TABLE card RENAME COLUMN due TO due_at")}),
         TStoreFault::ForeignLayout},
        {"newer version", StoreFile({QStringLiteral("PRAGMA user_version = 2")}),
         TStoreFault::Newer},
        {"kept parameters of another layout",
         StoreFile({QStringLiteral("DROP TABLE scheduler_fit"),
                    QStringLiteral("CREATE TABLE scheduler_fit(id INTEGER PRIMARY KEY, w TEXT)")}),
         TStoreFault::ForeignLayout},
    };
}

void WriteStoreFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

TFolderSnapshot::TFolderSnapshot(const QString &folder) {
    const QDir dir(folder);
    for (const QFileInfo &file :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        files.insert(file.fileName(),
                     {FileBytes(file.filePath()), file.lastModified().toMSecsSinceEpoch()});
}

char *toString(const TFolderSnapshot &snapshot) {
    QStringList entries;
    for (auto file = snapshot.files.begin(); file != snapshot.files.end(); ++file)
        entries << QStringLiteral("%1 (%2 bytes, %3)")
                       .arg(file.key())
                       .arg(file.value().first.size())
                       .arg(file.value().second);
    return qstrdup(qPrintable(entries.join(QStringLiteral(", "))));
}

TChangedModes::TChangedModes() : wasRoot(geteuid() == 0) {}

TChangedModes::~TChangedModes() {
    if (wasRoot && (seteuid(0) != 0 || setegid(0) != 0))
        qFatal("cannot become root again");
    for (auto mode = modes.crbegin(); mode != modes.crend(); ++mode)
        chmod(QFile::encodeName(mode->first).constData(), mode->second);
}

void TChangedModes::SetMode(const QString &path, mode_t mode, bool add) {
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    modes.append({path, status.st_mode & 07777});
    chmod(QFile::encodeName(path).constData(), add ? (status.st_mode & 07777) | mode : mode);
}

void TChangedModes::OpenTheWayTo(const QString &path) {
    for (QDir up(path); up.cdUp() && up.path() != QDir::rootPath();)
        SetMode(up.path(), 0005, true);
}

// The group too, or root's group would still reach what is kept from "nobody".
void TChangedModes::BecomeNobody() {
    if (wasRoot && (setegid(65534) != 0 || seteuid(65534) != 0))
        qFatal("cannot become nobody");
}

void TChangedModes::OpenToReading(const QStringList &trees) {
    for (const QString &tree : trees) {
        SetMode(tree, 0005, true);
        for (QDirIterator entry(tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDirIterator::Subdirectories);
             entry.hasNext();) {
            const QString path = entry.next();
            SetMode(path, entry.fileInfo().isDir() ? 0005 : 0004, true);
        }
    }
}

TReadOnlyFolder::TReadOnlyFolder(const QString &folder, const QStringList &alsoRead) {
    if (WasRoot()) {
        OpenTheWayTo(folder);
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            SetMode(file.filePath(), 0004, true);
        OpenToReading(alsoRead);
    }
    SetMode(folder, 0555, false);
    BecomeNobody();
}

TReadOnlyStore::TReadOnlyStore(const QString &path, const QStringList &alsoRead) {
    const QString folder = QFileInfo(path).absolutePath();
    if (WasRoot()) {
        OpenTheWayTo(folder);
        SetMode(folder, 0007, true);
        OpenToReading(alsoRead);
    }
    SetMode(path, WasRoot() ? 0644 : 0444, false);
    BecomeNobody();
}
