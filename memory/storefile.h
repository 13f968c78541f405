// The store's file kept safe, apart from what the store holds: the check of a file before SQLite
// reads it, the connections this program holds on it, a store made whole or not at all, and the
// probe that a write would go through. Free of widgets and of the store's tables.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSqlError;

// What is wrong with the store, when something is.
enum class TStoreFault {
    None,
    NotSqlite,     // the file is no SQLite database
    Truncated,     // the file is shorter than its database
    ForeignLayout, // a SQLite database, but not laid out as the store
    Newer,         // written by a newer version of the program
    Unreadable,    // the file cannot be read
    Unwritable,    // the file or its folder cannot be written
    DamagedLog,    // the write-ahead log beside the file is damaged
    Removed,       // the file was removed or replaced while it was open
    InUse,         // another program holds the file's write lock beyond the wait for it
};

// A connection of its own for each use, removed when closed; while open, its file counts as
// open in this program.
class TStoreConnection {
public:
    TStoreConnection(const QString &connectionName, const QString &file, const QString &options);
    ~TStoreConnection();
    TStoreConnection(const TStoreConnection &) = delete;
    TStoreConnection &operator=(const TStoreConnection &) = delete;

    bool Opened() const { return opened; }
    QSqlDatabase Database() const { return QSqlDatabase::database(name, false); }
    // Whether the file at its path is still the one opened: neither removed nor replaced. What
    // is written into a file removed is lost with it.
    bool StillAtItsPath() const;

private:
    QString name;
    QString fileName;
    bool opened = false;
    // The file opened, as the system knows it: its device and its number there.
    std::pair<dev_t, ino_t> identity = {0, 0};
};

// What the file and its write-ahead log tell before the store is read: whether the file is a
// SQLite database at all, whether the log is one SQLite can read, and whether SQLite reads a
// whole database from them. A file this program has open already passed the check, and is not
// read around SQLite.
TStoreFault FileFault(const QString &connectionName, const QString &path);
// What a failed query tells of the file.
TStoreFault QueryFault(const QSqlError &error);

// The file opened for reading without writing a byte; none when it cannot be opened.
std::unique_ptr<TStoreConnection> OpenUnchanged(const QString &connectionName, const QString &path);
// The file opened for reading and writing, once it is sure that a write would go through; none
// otherwise.
std::unique_ptr<TStoreConnection> OpenForWriting(const QString &connectionName,
                                                 const QString &path);
// Makes the store by the statements under a name of its own beside the path, and links it into
// place only when complete; true also when another made it meanwhile.
bool CreateWhole(const QString &path, const QString &connectionName,
                 const std::vector<QString> &statements);

// Removes what creations of the store cut off by a kill left beside it: files named as the store
// with a dot and six letters, as CreateWhole names them, with SQLite's files beside them; only
// those that no creation holds, and that are empty, in their creation's commit, a second name
// of the store, or that hold nothing, as the function judges a file read without a change.
void RemoveCreationLeftovers(const QString &path,
                             const std::function<bool(const QString &)> &holdsNothing);

// Begins a transaction that holds the write lock: None, InUse when another holds the lock
// beyond the wait for it, or Unwritable.
TStoreFault BeginWriting(QSqlDatabase &database);

// Runs statements in order; false at the first that fails.
bool Execute(QSqlDatabase &database, const std::vector<QString> &statements);
