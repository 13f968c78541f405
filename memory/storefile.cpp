// The store's file kept safe: checked before SQLite reads it, held by connections this program
// counts, made whole or not at all, and probed for writing before a write is promised.
#include "storefile.h"

#include "readfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>

namespace {

// Long enough for another instance's answer to be committed, short enough that the window,
// which waits for it, does not seem to hang.
const QString ConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=500");

// SQLite's result codes that tell of the file rather than of the moment, and those of a lock
// another holds.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

int ResultCode(const QSqlError &error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

std::uint32_t BigEndian(const QByteArray &bytes, int at, int length) {
    std::uint32_t value = 0;
    for (int index = at; index < at + length; ++index)
        value = value << 8 | std::uint8_t(bytes[index]);
    return value;
}

QString LogPath(const QString &path) {
    return path + QStringLiteral("-wal");
}

// The sum SQLite keeps of a log's header: over its 32-bit words, read in the byte order the
// header's magic number names.
std::array<std::uint32_t, 2> LogChecksum(const QByteArray &bytes, bool bigEndian) {
    std::array<std::uint32_t, 2> sum = {0, 0};
    const auto word = [&](int at) {
        const uchar *start = reinterpret_cast<const uchar *>(bytes.constData()) + at;
        return bigEndian ? qFromBigEndian<std::uint32_t>(start)
                         : qFromLittleEndian<std::uint32_t>(start);
    };
    for (int at = 0; at + 8 <= bytes.size(); at += 8) {
        sum[0] += word(at) + sum[1];
        sum[1] += word(at + 4) + sum[0];
    }
    return sum;
}

// Whether the log beside the file is one SQLite reads. SQLite passes over a log whose header
// is not whole and sound, losing the answers in it, and overwrites it with the next answer; an
// empty log, or none, holds nothing.
TStoreFault LogFault(const QString &path) {
    const TReadFile log(QFile::encodeName(LogPath(path)).toStdString());
    // Another instance that closes removes its log.
    if (!log.IsOpen())
        return log.Error() == ENOENT ? TStoreFault::None : TStoreFault::Unreadable;
    if (log.Size() == 0)
        return TStoreFault::None;
    QByteArray header(32, '\0');
    if (pread(log.Descriptor(), header.data(), std::size_t(header.size()), 0) != header.size())
        return TStoreFault::DamagedLog;
    const std::uint32_t magic = BigEndian(header, 0, 4);
    const std::uint32_t pageSize = BigEndian(header, 8, 4);
    const bool sound =
        (magic == 0x377f0682 || magic == 0x377f0683) && BigEndian(header, 4, 4) == 3007000 &&
        pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 &&
        LogChecksum(header.left(24), magic & 1) ==
            std::array<std::uint32_t, 2>{BigEndian(header, 24, 4), BigEndian(header, 28, 4)};
    return sound ? TStoreFault::None : TStoreFault::DamagedLog;
}

// What the first 100 bytes and the size of the file tell.
TStoreFault HeaderFault(const QString &path) {
    const TReadFile file(QFile::encodeName(path).toStdString());
    if (!file.IsOpen())
        return TStoreFault::Unreadable;
    QByteArray header(100, '\0');
    const ssize_t got = pread(file.Descriptor(), header.data(), std::size_t(header.size()), 0);
    if (got < 0)
        return TStoreFault::Unreadable;
    header.truncate(got);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!magic.startsWith(header.left(magic.size())))
        return TStoreFault::NotSqlite;
    if (header.size() < 100)
        return TStoreFault::Truncated;
    const std::uint32_t sizeField = BigEndian(header, 16, 2);
    const std::uint64_t pageSize = sizeField == 1 ? 65536 : sizeField;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return TStoreFault::NotSqlite;
    // The page count is valid only when the change counter matches the version it is valid for.
    const bool countValid = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    const std::uint64_t pages = BigEndian(header, 28, 4);
    if (file.Size() % pageSize != 0 || (countValid && file.Size() < pages * pageSize))
        return TStoreFault::Truncated;
    return TStoreFault::None;
}

// The files this program has open through SQLite, with how many connections each. Locks on a
// file belong to the process, and closing any descriptor of the file drops them all: reading one
// of these anew through a descriptor of our own would leave our connections unseen by other
// instances, which then take themselves for the last and remove the log we still write into.
std::map<QString, int> &OpenFiles() {
    static std::map<QString, int> files;
    return files;
}

bool OpenHere(const QString &file) {
    return OpenFiles().count(file) != 0;
}

// Whether this process may open the file for writing. Only for a file it does not hold through
// SQLite, since closing a descriptor drops the process's locks on the file.
bool OpensForWriting(const QString &path) {
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

// Whether the journal beside a file is SQLite's, of a transaction begun on an empty file: that of
// a store being made.
bool JournalOfACreation(const QString &journal) {
    const TReadFile file(QFile::encodeName(journal).toStdString());
    QByteArray header(20, '\0');
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    return file.IsOpen() &&
           pread(file.Descriptor(), header.data(), std::size_t(header.size()), 0) ==
               header.size() &&
           header.startsWith(magic) && BigEndian(header, 16, 4) == 0;
}

// Removes the file named as a store being made, and the files SQLite makes beside it, if a
// creation cut off left it: a second name of the store (cut off once linked), an empty file
// (before SQLite wrote), one with the journal of its creation beside it (in its commit), or one
// that holds nothing (made, and not linked); never while a creation holds it.
void RemoveIfLeftover(const QString &made, const QString &path,
                      const std::function<bool(const QString &)> &holdsNothing) {
    struct stat madeStatus {};
    struct stat storeStatus {};
    if (lstat(QFile::encodeName(made).constData(), &madeStatus) != 0 ||
        !S_ISREG(madeStatus.st_mode))
        return;
    // Never opened: closing a descriptor of the store would drop this process's locks on it.
    if (stat(QFile::encodeName(path).constData(), &storeStatus) == 0 &&
        madeStatus.st_dev == storeStatus.st_dev && madeStatus.st_ino == storeStatus.st_ino) {
        QFile::remove(made);
        return;
    }
    const int descriptor =
        open(QFile::encodeName(made).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        (madeStatus.st_size == 0 || JournalOfACreation(made + QStringLiteral("-journal")) ||
         holdsNothing(made))) {
        for (const char *beside : {"-journal", "-wal", "-shm"})
            QFile::remove(made + QLatin1String(beside));
        QFile::remove(made);
    }
    close(descriptor);
}

// The device and number of the file at the path; none (zeros) for no file there.
std::pair<dev_t, ino_t> FileIdentity(const QString &path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {0, 0};
    return {status.st_dev, status.st_ino};
}

// Whether SQLite reads a whole database from the file and its log.
bool ReadsWhole(const QString &connectionName, const QString &path) {
    const std::unique_ptr<TStoreConnection> connection = OpenUnchanged(connectionName, path);
    if (!connection)
        return false;
    QSqlQuery query(connection->Database());
    return query.exec(QStringLiteral("PRAGMA quick_check")) && query.next() &&
           query.value(0).toString() == QStringLiteral("ok");
}

} // namespace

TStoreConnection::TStoreConnection(const QString &connectionName, const QString &file,
                                   const QString &options)
    : name(connectionName), fileName(file) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setConnectOptions(options);
    database.setDatabaseName(file);
    opened = database.open();
    if (opened)
        ++OpenFiles()[fileName];
    identity = FileIdentity(fileName);
}

TStoreConnection::~TStoreConnection() {
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    if (opened && --OpenFiles()[fileName] == 0)
        OpenFiles().erase(fileName);
}

bool TStoreConnection::StillAtItsPath() const {
    return identity != std::pair<dev_t, ino_t>{0, 0} && FileIdentity(fileName) == identity;
}

// A checkpoint writes the header's page first and the pages after it as they land, the log
// holding them until then: a file shorter than its header counts, with a log beside it, is
// judged by what SQLite reads from both. The log is looked for before the header is read, since
// one removed meanwhile went with a finished checkpoint, after which the file is whole.
TStoreFault FileFault(const QString &connectionName, const QString &path) {
    if (OpenHere(path))
        return TStoreFault::None;
    const TStoreFault logFault = LogFault(path);
    if (logFault != TStoreFault::None)
        return logFault;
    const bool logged = QFileInfo::exists(LogPath(path));
    const TStoreFault headerFault = HeaderFault(path);
    if (headerFault != TStoreFault::Truncated || !logged)
        return headerFault;
    return ReadsWhole(connectionName, path) ? TStoreFault::None : TStoreFault::Truncated;
}

TStoreFault QueryFault(const QSqlError &error) {
    const int code = ResultCode(error);
    return code == SqliteNotADatabase || code == SqliteCorrupt ? TStoreFault::NotSqlite
                                                               : TStoreFault::Unreadable;
}

// While no other connection has the file open (no write-ahead log beside it), SQLite is told
// that the file cannot change, so it makes no files of its own.
std::unique_ptr<TStoreConnection> OpenUnchanged(const QString &connectionName,
                                                const QString &path) {
    const bool logInUse = QFileInfo::exists(LogPath(path));
    const QString uri =
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        (logInUse ? QStringLiteral("?mode=ro") : QStringLiteral("?immutable=1"));
    auto connection = std::make_unique<TStoreConnection>(
        connectionName, uri,
        ConnectOptions + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!connection->Opened())
        return nullptr;
    return connection;
}

// In the log's mode "NORMAL" syncs at checkpoints, not at each commit: a committed answer
// outlives the program's crash or kill, and only a power cut can take the last answers (the
// store stays whole); each answer then costs no wait for the disk.
std::unique_ptr<TStoreConnection> OpenForWriting(const QString &connectionName,
                                                 const QString &path) {
    // SQLite opens a file it cannot write for reading only, and the probe below passes there;
    // found only with the first answer, after it made its files beside it.
    if (!OpenHere(path) && !OpensForWriting(path))
        return nullptr;
    auto connection = std::make_unique<TStoreConnection>(connectionName, path, ConnectOptions);
    bool writable = connection->Opened();
    {
        // Let go before the connection may be removed.
        QSqlDatabase handle = connection->Database();
        // Another program holding the write lock now keeps none from writing later.
        writable = writable && Execute(handle, {QStringLiteral("PRAGMA journal_mode = WAL"),
                                                QStringLiteral("PRAGMA synchronous = NORMAL")});
        const TStoreFault begun = writable ? BeginWriting(handle) : TStoreFault::Unwritable;
        writable = begun == TStoreFault::InUse ||
                   (begun == TStoreFault::None && Execute(handle, {QStringLiteral("ROLLBACK")}));
    }
    if (!writable)
        return nullptr;
    return connection;
}

// A store is so never seen half made, nor one made meanwhile replaced.
bool CreateWhole(const QString &path, const QString &connectionName,
                 const std::vector<QString> &statements) {
    const QString folder = QFileInfo(path).absolutePath();
    const auto makeFolder = [&folder] {
        return QDir().mkpath(QFileInfo(folder).absolutePath()) &&
               QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    };
    // Another instance may make the folder at the same moment.
    if (!QDir(folder).exists() && !makeFolder() && !QDir(folder).exists())
        return false;
    QTemporaryFile made(path + QStringLiteral(".XXXXXX")); // the user's alone, removed with it
    // Held while it is made, so that another instance's clean-up leaves it.
    if (!made.open() || flock(made.handle(), LOCK_EX) != 0)
        return false;
    {
        const TStoreConnection building(connectionName, made.fileName(), QString());
        QSqlDatabase handle = building.Database();
        if (!building.Opened() || !Execute(handle, statements))
            return false;
    }
    return link(QFile::encodeName(made.fileName()).constData(),
                QFile::encodeName(path).constData()) == 0 ||
           errno == EEXIST;
}

void RemoveCreationLeftovers(const QString &path,
                             const std::function<bool(const QString &)> &holdsNothing) {
    const QFileInfo store(path);
    const QDir folder = store.absoluteDir();
    const QRegularExpression madeName(
        QStringLiteral("^%1\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(store.fileName())));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString made = folder.filePath(name);
        if (madeName.match(name).hasMatch() && !OpenHere(made))
            RemoveIfLeftover(made, path, holdsNothing);
    }
}

TStoreFault BeginWriting(QSqlDatabase &database) {
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return TStoreFault::None;
    const int code = ResultCode(query.lastError());
    return code == SqliteBusy || code == SqliteLocked ? TStoreFault::InUse
                                                      : TStoreFault::Unwritable;
}

bool Execute(QSqlDatabase &database, const std::vector<QString> &statements) {
    QSqlQuery query(database);
    for (const QString &statement : statements)
        if (!query.exec(statement))
            return false;
    return true;
}
