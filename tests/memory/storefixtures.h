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

// Writes the file, making its folder first.
void WriteStoreFile(const QString &path, const QByteArray &content);

// Every file of a folder with its bytes and its modification time: what must not change.
class TFolderSnapshot {
public:
    explicit TFolderSnapshot(const QString &folder);
    bool operator==(const TFolderSnapshot &other) const { return files == other.files; }

    friend char *toString(const TFolderSnapshot &snapshot);

private:
    QMap<QString, QPair<QByteArray, qint64>> files;
};

// Makes the folder impossible to write while it lives. Root may write anywhere, so the process
// then takes on the identity of "nobody", and the folder and its files are opened to reading,
// as are the other folders given, with all they hold.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString &folder, const QStringList &alsoRead = {});
    ~TReadOnlyFolder();
    TReadOnlyFolder(const TReadOnlyFolder &) = delete;
    TReadOnlyFolder &operator=(const TReadOnlyFolder &) = delete;

private:
    QString folder;
    bool wasRoot;
    QList<QPair<QString, mode_t>> modes;
};
