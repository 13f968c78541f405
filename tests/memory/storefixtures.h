// Helpers for tests of the learner's store: reading it as an outside tool does, stores that
// must be left as they are, and a folder that cannot be written.
#pragma once

#include "progressstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A read-only connection of its own to a store, as an outside tool would open it.
class TSqlReader {
public:
    explicit TSqlReader(const QString &path);
    ~TSqlReader();
    TSqlReader(const TSqlReader &) = delete;
    TSqlReader &operator=(const TSqlReader &) = delete;
    // The first column of every row of the statement's result, as text.
    QStringList Values(const QString &statement) const;

private:
    QString name;
};

// A file that is no store of this version, and the fault it must be reported with.
struct TBadStore {
    const char *Name;
    QByteArray Content;
    TStoreFault Fault;
};
QList<TBadStore> BadStores();

// Runs the statements on the database of the path, as another tool would.
void RunStatements(const QString &path, const QStringList &statements);

// The file's bytes; none when it cannot be read.
QByteArray FileBytes(const QString &path);

// A real store with a few answers, then changed by the statements, as its file's bytes; with
// no answers when "answers" is 0.
QByteArray StoreFile(const QStringList &afterwards = {}, int answers = 200);

// Writes the file, making its folder first.
void WriteStoreFile(const QString &path, const QByteArray &content);

// A store's file and the write-ahead log beside it.
struct TStoreFiles {
    QByteArray Store;
    QByteArray Log;
};
// A store whose latest answers are in its log alone, as a kill leaves it.
TStoreFiles StoreWithAnswersInItsLog(int answers);
// A store whose checkpoint was cut off once it had written the first page, which counts the
// pages after the checkpoint: the file is shorter than that, and the log holds the rest. When
// the log does not complete it, the file is cut in half and its log holds one answer.
TStoreFiles CutCheckpoint(bool logCompletes);
// The answers in a store made by CutCheckpoint(true).
constexpr int CutCheckpointAnswers = 3005;
void WriteStoreFiles(const QString &path, const TStoreFiles &files);

// The rollback journal of a store's creation (a transaction begun on an empty file), as it is
// once the commit began to write the file: with its magic number, so that SQLite would replay
// it, and the size the file had before, "pages" pages.
QByteArray CreationJournal(std::uint32_t pages = 0);

// Every file of a folder with its bytes and its modification time: what must not change.
class TFolderSnapshot {
public:
    explicit TFolderSnapshot(const QString &folder);
    bool operator==(const TFolderSnapshot &other) const { return files == other.files; }

    friend char *toString(const TFolderSnapshot &snapshot);

private:
    QMap<QString, QPair<QByteArray, qint64>> files;
};

// Modes changed while it lives, and for root, who may write anywhere, the identity of "nobody"
// taken on, its group too; both given back at its end.
class TChangedModes {
public:
    ~TChangedModes();
    TChangedModes(const TChangedModes &) = delete;
    TChangedModes &operator=(const TChangedModes &) = delete;

protected:
    TChangedModes();
    // Sets the mode bits, or with "add" adds them to those the path has.
    void SetMode(const QString &path, mode_t mode, bool add);
    // For root: lets "nobody" reach the path through the folders above it.
    void OpenTheWayTo(const QString &path);
    // For root: lets "nobody" read the folders, with all they hold.
    void OpenToReading(const QStringList &trees);
    void BecomeNobody();
    bool WasRoot() const { return wasRoot; }

private:
    bool wasRoot;
    QList<QPair<QString, mode_t>> modes;
};

// Makes the folder impossible to write while it lives. For root, the folder and its files are
// opened to reading by "nobody", as are the other folders given, with all they hold.
class TReadOnlyFolder : public TChangedModes {
public:
    explicit TReadOnlyFolder(const QString &folder, const QStringList &alsoRead = {});
};

// Makes the store's file impossible to write while it lives, its folder writable: another
// user's store of mode 0644 for root, who then is "nobody", and reads the other folders given;
// otherwise one of mode 0444.
class TReadOnlyStore : public TChangedModes {
public:
    explicit TReadOnlyStore(const QString &path, const QStringList &alsoRead = {});
};
