// Table tests of the commune data file reader: lines, columns, trimming, numbers, canton
// groups, wards, errors and the state a failed load leaves.
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apperror.h"
#include "integertext.h"
#include "townships.h"

using namespace std::string_literals;

namespace {

QByteArray Bytes(const std::string &text) {
    return QByteArray::fromStdString(text);
}

// A data line in fixed columns; the texts are counted in characters, as the reader counts.
QByteArray Line(const QString &name, const QString &canton, const QString &number, char ward) {
    return (name.leftJustified(20) + canton.leftJustified(15) + number.rightJustified(6)).toUtf8() +
           ward;
}

// "Name|Canton|Inhabitants|Ward", so a table compares whole records and shows them on failure.
QByteArray Described(const TTownship &record) {
    return Bytes(record.Name + "|" + record.Canton + "|" + std::to_string(record.Inhabitants) +
                 "|" + record.Ward);
}

struct TLoaded {
    TCantonNames CantonNames;
    TTownships Townships;
    QByteArray Error;

    QByteArrayList Records() const {
        QByteArrayList described;
        for (const TTownship &record : Townships)
            described << Described(record);
        return described;
    }
    // The canton list up to its last filled entry.
    QByteArrayList Cantons() const {
        QByteArrayList cantons;
        for (const std::string &canton : CantonNames)
            cantons << Bytes(canton);
        while (!cantons.isEmpty() && cantons.last().isEmpty())
            cantons.removeLast();
        return cantons;
    }
};

template <typename Load> TLoaded Loaded(Load load) {
    TLoaded loaded;
    loaded.CantonNames.fill("stale");
    loaded.Townships.resize(3);
    try {
        load(loaded.CantonNames, loaded.Townships);
    } catch (const AppError &error) {
        loaded.Error = error.what();
    }
    return loaded;
}

TLoaded LoadedFromBytes(const QByteArray &bytes) {
    return Loaded([&](TCantonNames &cantonNames, TTownships &townships) {
        std::istringstream input(bytes.toStdString());
        LoadTownshipsFromStream(input, cantonNames, townships);
    });
}

TLoaded LoadedFromFile(const QString &path) {
    return Loaded([&](TCantonNames &cantonNames, TTownships &townships) {
        LoadTownshipsFromFile(path.toStdString(), cantonNames, townships);
    });
}

const QByteArray Emoji = "\xF0\x9F\x98\x80";
const QByteArray Bech = Line("Bech", "Iechternach", "1370", 'O');
const QByteArray Wolz = Line("Wolz", "Wolz", "8538", 'N');
const QByteArray BechRecord = "Bech|Iechternach|1370|Osten";
const QByteArray WolzRecord = "Wolz|Wolz|8538|Norden";

rlim_t AddressSpaceInUse() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
    return 0;
}

// A streambuf whose every read fails, as a disk or network fault would.
class TFailingBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::runtime_error("device fault"); }
};

} // namespace

class TestTownships : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void columns_data();
    void columns();
    void trimming_data();
    void trimming();
    void numbers_data();
    void numbers();
    void invalidNumbers_data();
    void invalidNumbers();
    void cantonGroups_data();
    void cantonGroups();
    void failedLoads_data();
    void failedLoads();
    void moreThanTwelveCantonGroups();
    void fileErrors_data();
    void fileErrors();
    void readErrorGivesThePlatformMessage();
    void fileOfTheSizeLimitIsRead();
    void runningOutOfMemoryIsReported();
    void loadTownshipsReadsTheCurrentDirectory();
    void linesAcrossReadBlocks_data();
    void linesAcrossReadBlocks();
    void lineOfSeveralMegabytes();
};

void TestTownships::lines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("records");

    const QByteArrayList both = {BechRecord, WolzRecord};
    QTest::newRow("LF") << Bech + "\n" + Wolz + "\n" << both;
    QTest::newRow("CR LF") << Bech + "\r\n" + Wolz + "\r\n" << both;
    QTest::newRow("lone CR") << Bech + "\r" + Wolz + "\r" << both;
    QTest::newRow("last line without terminator") << Bech + "\n" + Wolz << both;
    QTest::newRow("empty and comment lines skipped")
        << "# header\n\n" + Bech + "\r\n\r\r\n#" + Line("Dikrech", "Dikrech", "1", 'N') + "\n" +
               Wolz
        << both;
    QTest::newRow("Ctrl-Z ends the file, text before it is a line")
        << Bech + "\n" + Wolz + "\x1A" + "garbage that is never read\n"
        << both;
    QTest::newRow("Ctrl-Z at the start of a line")
        << Bech + "\n\x1A" + Wolz << QByteArrayList{BechRecord};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList();
    QTest::newRow("comment and empty lines only")
        << QByteArray("# one\n\n#two\r\n\r#three") << QByteArrayList();
    QTest::newRow("a blank before # makes a data line")
        << Line(" #Bech", "Iechternach", "1370", 'O')
        << QByteArrayList{"#Bech|Iechternach|1370|Osten"};
}

void TestTownships::lines() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, records);
    const TLoaded loaded = LoadedFromBytes(file);
    QCOMPARE(loaded.Error, QByteArray());
    QCOMPARE(loaded.Records(), records);
}

void TestTownships::columns_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("worked example") << QByteArray("Ettelbréck          Dikrech          9500N")
                                    << QByteArray("Ettelbréck|Dikrech|9500|Norden");
    QTest::newRow("accented canton takes 13 of 15 columns")
        << QByteArray("Mäertert            Gréiwemaacher    5685O")
        << QByteArray("Mäertert|Gréiwemaacher|5685|Osten");
    QTest::newRow("malformed bytes count one each")
        << QByteArray("\xFF\x80"
                      "a\xC3"
                      "b\xE2\x82"
                      "c            Wolz             8538N")
        << QByteArray("\xFF\x80"
                      "a\xC3"
                      "b\xE2\x82"
                      "c|Wolz|8538|Norden");
    QTest::newRow("byte-order mark shifts the columns by one")
        << QByteArray("\xEF\xBB\xBF"
                      "Ettelbréck          Dikrech          9500N")
        << QByteArray("Ettelbréck|Dikrech|950|Norden");
    QTest::newRow("characters between column 42 and the last are ignored")
        << Line("Suessem", "Esch-Uelzecht", "19611", 'x') + " 12 S"
        << QByteArray("Suessem|Esch-Uelzecht|19611|Süden");
    QTest::newRow("ward Z") << Line("Walfer", "Lëtzebuerg", "9256", 'Z')
                            << QByteArray("Walfer|Lëtzebuerg|9256|Zentrum");
    QTest::newRow("4-byte characters fill name and canton")
        << Emoji.repeated(20) + Emoji.repeated(15) + "  1370O"
        << Emoji.repeated(20) + "|" + Emoji.repeated(15) + "|1370|Osten";
    QTest::newRow("long name and canton fill their columns")
        << Line("Reckeng op der Messx", "Esch-Uelzechtxy", "999999", 'S')
        << QByteArray("Reckeng op der Messx|Esch-Uelzechtxy|999999|Süden");
    // Padding blanks go in runs of several at once: every count of them, and a tab among them.
    const QByteArray name = "Reckeng op der Messx";
    const QByteArray canton = "Esch-Uelzechtxy";
    for (int length = 0; length <= name.size(); ++length) {
        const QByteArray shortName = name.left(length);
        const QByteArray shortCanton = canton.left(length);
        QTest::addRow("name and canton of %d characters", length)
            << Line(shortName, shortCanton, "7", 'N')
            << shortName.trimmed() + "|" + shortCanton.trimmed() + "|7|Norden";
    }
    QTest::newRow("a tab before the padding blanks")
        << Line("Bech\t", "Iechternach\t", "1370", 'O') << BechRecord;
}

void TestTownships::columns() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, record);
    const TLoaded loaded = LoadedFromBytes(line);
    QCOMPARE(loaded.Error, QByteArray());
    QCOMPARE(loaded.Records(), QByteArrayList{record});
}

void TestTownships::trimming_data() {
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<bool>("trimmed");

    const std::pair<const char *, QByteArray> members[] = {
        {"U+0000", Bytes("\0"s)},
        {"tab", "\t"},
        {"U+001F", "\x1F"},
        {"U+007F", "\x7F"},
        {"U+0080", "\xC2\x80"},
        {"U+009F", "\xC2\x9F"},
        {"no-break space", "\xC2\xA0"},
        {"figure space", "\xE2\x80\x87"},
        {"U+FEFF", "\xEF\xBB\xBF"},
        {"left-to-right mark", "\xE2\x80\x8E"},
        {"right-to-left mark", "\xE2\x80\x8F"},
    };
    for (const auto &[name, character] : members)
        QTest::newRow(name) << character << true;

    const std::pair<const char *, QByteArray> others[] = {
        {"U+00A1", "\xC2\xA1"},
        {"U+2008 punctuation space", "\xE2\x80\x88"},
        {"U+200B zero-width space", "\xE2\x80\x8B"},
        {"lone lead byte", "\xC2"},
        {"stray continuation byte", "\xA0"},
        {"overlong blank", "\xC0\xA0"},
    };
    for (const auto &[name, character] : others)
        QTest::newRow(name) << character << false;
}

// Each character stands at both ends of the name and of the canton column; blanks pad them.
void TestTownships::trimming() {
    QFETCH(QByteArray, character);
    QFETCH(bool, trimmed);
    const QByteArray name = character + "Bech" + character;
    const QByteArray canton = character + "Iechternach" + character;
    const QByteArray line = name + QByteArray(14, ' ') + canton + QByteArray(2, ' ') + "  1370O";
    const TLoaded loaded = LoadedFromBytes(line);
    QCOMPARE(loaded.Error, QByteArray());
    const QByteArray expected = trimmed ? QByteArray("Bech|Iechternach") : name + "|" + canton;
    QCOMPARE(loaded.Records(), QByteArrayList{expected + "|1370|Osten"});
}

void TestTownships::numbers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("right-aligned") << QByteArray("  9500") << 9500;
    QTest::newRow("plus and leading zero") << QByteArray("+09500") << 9500;
    QTest::newRow("$ hex") << QByteArray("  $3E8") << 1000;
    QTest::newRow("0x hex lowercase digits") << QByteArray("0x3e8") << 1000;
    QTest::newRow("0X hex") << QByteArray(" 0X3E8") << 1000;
    QTest::newRow("x hex") << QByteArray("x3E8") << 1000;
    QTest::newRow("X hex") << QByteArray("X3e8") << 1000;
    QTest::newRow("% binary") << QByteArray(" %1010") << 10;
    QTest::newRow("& octal") << QByteArray("  &017") << 15;
    QTest::newRow("negative hex") << QByteArray(" -$FF") << -255;
    QTest::newRow("tabs skipped") << QByteArray("\t \t12") << 12;
    QTest::newRow("lone zero") << QByteArray("     0") << 0;
    QTest::newRow("zeros") << QByteArray("000000") << 0;
    QTest::newRow("NUL ends the text") << Bytes("  12\0x"s) << 12;
    QTest::newRow("32-bit maximum") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("32-bit minimum") << QByteArray("-2147483648") << -2147483647 - 1;
    QTest::newRow("hex maximum") << QByteArray("$7FFFFFFF") << 2147483647;
    QTest::newRow("nine digits") << QByteArray(" 123456789") << 123456789;
    QTest::newRow("ten digits, a leading zero") << QByteArray("0123456789") << 123456789;
}

void TestTownships::numbers() {
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    try {
        QCOMPARE(TextToInteger(text.toStdString()), value);
    } catch (const AppError &error) {
        QFAIL(error.what());
    }
}

void TestTownships::invalidNumbers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");

    const QByteArray invalid[] = {
        "",
        "      ",
        "9500  ",
        "95 00",
        "0x",
        "$",
        "x",
        "-",
        "+",
        "+-5",
        "%12",
        "&8",
        "$G",
        "0x-1",
        "0x0x1",
        "1e3",
        "12:4",
        "/1",
        "\xC2\xA0"
        "9",
        "2147483648",
        "-2147483649",
        "$100000000",
        "99999999999999999999",
    };
    for (const QByteArray &text : invalid)
        QTest::newRow("\"" + text.toPercentEncoding(" $&+-") + "\"") << text << text;
    QTest::newRow("text shown up to a NUL") << Bytes("ab\0"
                                                     "12"s)
                                            << QByteArray("ab");
    // Shown visibly, so that nothing in the message is hidden or breaks its line.
    QTest::newRow("line feed") << QByteArray("\n12") << QByteArray("\\n12");
    QTest::newRow("carriage return") << QByteArray("12\r") << QByteArray("12\\r");
    QTest::newRow("escape") << QByteArray("\x1B[2J") << QByteArray("\\x1B[2J");
    QTest::newRow("Latin-1 byte") << QByteArray("  \xE9 1") << QByteArray("  \\xE9 1");
}

void TestTownships::invalidNumbers() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    try {
        TextToInteger(text.toStdString());
        QFAIL("no AppError");
    } catch (const AppError &error) {
        QCOMPARE(QByteArray(error.what()), "\"" + shown + "\" is an invalid integer");
    }
}

void TestTownships::cantonGroups_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("cantons");

    const QByteArray ell = Line("Ell", "Réiden", "1668", 'N');
    const QByteArray blankCanton = Line("Bech", "", "1370", 'O');
    QTest::newRow("one group across a comment and an empty line")
        << Wolz + "\n# comment\n\n" + Wolz << QByteArrayList{"Wolz"};
    QTest::newRow("a canton seen again opens a new group")
        << Wolz + "\n" + ell + "\n" + Wolz << QByteArrayList{"Wolz", "Réiden", "Wolz"};
    QTest::newRow("case matters") << Wolz + "\n" + Line("Wolz", "wolz", "8538", 'N')
                                  << QByteArrayList{"Wolz", "wolz"};
    QTest::newRow("a blank first canton opens no group")
        << blankCanton + "\n" + Wolz << QByteArrayList{"Wolz"};
    QTest::newRow("a blank canton after another opens a group")
        << Wolz + "\n" + blankCanton + "\n" + ell << QByteArrayList{"Wolz", "", "Réiden"};
}

void TestTownships::cantonGroups() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, cantons);
    const TLoaded loaded = LoadedFromBytes(file);
    QCOMPARE(loaded.Error, QByteArray());
    QCOMPARE(loaded.Cantons(), cantons);
}

// A failed load keeps the records before the failing line, and the failing line's record
// with what was read before the fault; the canton list keeps only complete records' cantons.
void TestTownships::failedLoads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArrayList>("records");
    QTest::addColumn<QByteArrayList>("cantons");

    const QByteArray before = Wolz + "\n";
    auto failing = [&](const char *row, const QByteArray &line, const QByteArray &message,
                       const QByteArray &failedRecord) {
        QTest::newRow(row) << before + line << message << QByteArrayList{WolzRecord, failedRecord}
                           << QByteArrayList{"Wolz"};
    };
    failing("blanks only", QByteArray(42, ' '), "\"      \" is an invalid integer", "||0|");
    failing("short line of blanks", QByteArray(10, ' '), "\"\" is an invalid integer", "||0|");
    failing("line ends in the number column", "Bech                Iechternach      13",
            "Line 2: \"3\" is not a ward letter (N, O, S or Z)", "Bech|Iechternach|13|");
    failing("left-aligned number", Line("Bech", "Iechternach", "9500  ", 'O'),
            "\"9500  \" is an invalid integer", "Bech|Iechternach|0|");
    failing("lowercase ward letter", Line("Bech", "Iechternach", "1370", 's'),
            "Line 2: \"s\" is not a ward letter (N, O, S or Z)", "Bech|Iechternach|1370|");
    failing("trailing blank", Line("Bech", "Iechternach", "1370", 'O') + " ",
            "Line 2: \" \" is not a ward letter (N, O, S or Z)", "Bech|Iechternach|1370|");
    failing("last byte not ASCII", Line("Bech", "Iechternach", "1370", 'O') + "é",
            "Line 2: byte 0xA9 is not a ward letter (N, O, S or Z)", "Bech|Iechternach|1370|");
    failing("4-byte characters in every column",
            Emoji.repeated(20) + Emoji.repeated(15) + Emoji.repeated(6) + "N",
            "\"" + Emoji.repeated(6) + "\" is an invalid integer",
            Emoji.repeated(20) + "|" + Emoji.repeated(15) + "|0|");
    failing("byte-order mark before a comment", "\xEF\xBB\xBF# comment",
            "\"\" is an invalid integer", "# comment||0|");

    QTest::newRow("line numbers count every physical line")
        << "# comment\n\r\n" + Wolz + "\r" + Line("Bech", "Iechternach", "1370", '.')
        << QByteArray("Line 4: \".\" is not a ward letter (N, O, S or Z)")
        << QByteArrayList{WolzRecord, "Bech|Iechternach|1370|"} << QByteArrayList{"Wolz"};
    QTest::newRow("invalid first line")
        << Line("Bech", "Iechternach", "1.370", 'O') + "\n" + Wolz
        << QByteArray("\" 1.370\" is an invalid integer") << QByteArrayList{"Bech|Iechternach|0|"}
        << QByteArrayList();
}

void TestTownships::failedLoads() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, message);
    QFETCH(QByteArrayList, records);
    QFETCH(QByteArrayList, cantons);
    const TLoaded loaded = LoadedFromBytes(file);
    QCOMPARE(loaded.Error, message);
    QCOMPARE(loaded.Records(), records);
    QCOMPARE(loaded.Cantons(), cantons);
}

void TestTownships::moreThanTwelveCantonGroups() {
    QByteArray file;
    QByteArrayList cantons;
    for (int group = 1; group <= 13; ++group) {
        const QString canton = group % 2 ? "Wolz" : "Klierf";
        file +=
            "# group " + QByteArray::number(group) + "\n" + Line("Gemeng", canton, "1", 'N') + "\n";
        if (group <= 12)
            cantons << canton.toUtf8();
    }
    const TLoaded loaded = LoadedFromBytes(file);
    QCOMPARE(loaded.Error, QByteArray("Line 26: more than 12 canton groups (\"Wolz\")"));
    QCOMPARE(loaded.Cantons(), cantons);
    QCOMPARE(loaded.Townships.size(), std::size_t{13});
    QCOMPARE(Described(loaded.Townships.back()), QByteArray("Gemeng|Wolz|1|Norden"));
}

void TestTownships::fileErrors_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("missing file") << "missing.txt" << QByteArray("File not found");
    QTest::newRow("missing folder on the way")
        << "missing/Gemengen.txt" << QByteArray("File not found");
    QTest::newRow("a folder of that name") << "folder" << QByteArray("Access denied");
    QTest::newRow("unreadable file") << "unreadable.txt" << QByteArray("Access denied");
    // Special files are never read: nothing would end a FIFO without a writer or /dev/zero.
    QTest::newRow("a FIFO") << "fifo" << QByteArray("Access denied");
    QTest::newRow("a link to /dev/zero") << "zero" << QByteArray("Access denied");
    QTest::newRow("a link to nothing") << "dangling" << QByteArray("File not found");
    // The kernel's files pass as regular ones; this one would show the environment.
    QTest::newRow("a link into /proc") << "environ" << QByteArray("Access denied");
    QTest::newRow("a link into /sys") << "sysfs" << QByteArray("Access denied");
    QTest::newRow("larger than 100 MB")
        << "huge.txt" << QByteArray("File too large: 100000001 bytes (the limit is 100 MB)");
}

// Every failure also leaves the outputs emptied: nothing stale survives.
void TestTownships::fileErrors() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, message);
    if (fileName == "unreadable.txt" && geteuid() == 0)
        QSKIP("root reads every file");
    const QString sysfsFile = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
    if (fileName == "sysfs" && !QFile::exists(sysfsFile))
        QSKIP("no such file in /sys here");
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QFile unreadable(dir.filePath("unreadable.txt"));
    QVERIFY(unreadable.open(QIODevice::WriteOnly));
    unreadable.write(Wolz);
    unreadable.close();
    QVERIFY(unreadable.setPermissions(QFileDevice::WriteOwner));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero")));
    QVERIFY(QFile::link(dir.filePath("missing.txt"), dir.filePath("dangling")));
    QVERIFY(QFile::link("/proc/self/environ", dir.filePath("environ")));
    QVERIFY(QFile::link(sysfsFile, dir.filePath("sysfs")));
    // Sparse: they take no room on the disk.
    QFile huge(dir.filePath("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(100'000'001));

    const TLoaded loaded = LoadedFromFile(dir.filePath(fileName));
    QCOMPARE(loaded.Error, message);
    QCOMPARE(loaded.Townships.size(), std::size_t{0});
    QCOMPARE(loaded.Cantons(), QByteArrayList());
}

void TestTownships::readErrorGivesThePlatformMessage() {
    TFailingBuffer buffer;
    std::istream input(&buffer);
    const TLoaded loaded = Loaded([&](TCantonNames &cantonNames, TTownships &townships) {
        LoadTownshipsFromStream(input, cantonNames, townships);
    });
    QCOMPARE(loaded.Error, QByteArray(std::strerror(EIO)));
}

void TestTownships::fileOfTheSizeLimitIsRead() {
    QTemporaryDir dir;
    QFile file(dir.filePath(TownshipsFileName));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(100'000'000)); // sparse
    // NULs only: one line, which the number rule refuses.
    QCOMPARE(LoadedFromFile(file.fileName()).Error, QByteArray("\"\" is an invalid integer"));
}

// In a child process whose address space is kept to what it already has and a little more.
void TestTownships::runningOutOfMemoryIsReported() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer needs more address space than any such limit leaves");
#endif
    QTemporaryDir dir;
    QFile file(dir.filePath(TownshipsFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Room for the records takes 83 MB, more than the C library ever finds in the address
    // space it already holds (a heap of its own for a thread takes 64 MB).
    for (int line = 0; line < 800000; ++line)
        file.write(Wolz + "\n");
    file.close();
    const rlim_t addressSpace = AddressSpaceInUse();
    QVERIFY(addressSpace > 0);

    int channel[2];
    QCOMPARE(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{addressSpace + (4 << 20), addressSpace + (4 << 20)};
        std::string message = setrlimit(RLIMIT_AS, &limit) == 0 ? "loaded" : "no limit";
        TLoaded loaded;
        try {
            LoadTownshipsFromFile(file.fileName().toStdString(), loaded.CantonNames,
                                  loaded.Townships);
        } catch (const AppError &error) {
            message = error.what();
        }
        _exit(write(channel[1], message.data(), message.size()) < 0);
    }
    close(channel[1]);
    char message[200] = {};
    QVERIFY(read(channel[0], message, sizeof message - 1) > 0);
    close(channel[0]);
    QCOMPARE(waitpid(child, nullptr, 0), child);
    QCOMPARE(QByteArray(message), QByteArray("Not enough memory to read Gemengen.txt"));
}

void TestTownships::loadTownshipsReadsTheCurrentDirectory() {
    QTemporaryDir dir;
    QFile file(dir.filePath(TownshipsFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Bech + "\n" + Wolz + "\n");
    file.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const TLoaded loaded = Loaded(LoadTownships);
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(loaded.Error, QByteArray());
    QCOMPARE(loaded.Records(), (QByteArrayList{BechRecord, WolzRecord}));
    QCOMPARE(loaded.Cantons(), (QByteArrayList{"Iechternach", "Wolz"}));
}

// The reader takes the input in blocks of 64 KiB: a line, a character or a CR LF that the end of
// a block cuts must read as the same line standing whole in a block.
void TestTownships::linesAcrossReadBlocks_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("worked example, CR LF")
        << QByteArray("Ettelbréck          Dikrech          9500N\r\n")
        << QByteArray("Ettelbréck|Dikrech|9500|Norden");
    QTest::newRow("ASCII, LF") << Bech + "\n" << BechRecord;
    QTest::newRow("lone CR") << Wolz + "\r" << WolzRecord;
    QTest::newRow("4-byte characters in the name and canton, CR LF")
        << Emoji.repeated(20) + Emoji.repeated(15) + "  1370O\r\n"
        << Emoji.repeated(20) + "|" + Emoji.repeated(15) + "|1370|Osten";
    QTest::newRow("malformed bytes, lone CR") << QByteArray("\xFF\x80"
                                                            "a\xC3"
                                                            "b\xE2\x82"
                                                            "c            Wolz             8538N\r")
                                              << QByteArray("\xFF\x80"
                                                            "a\xC3"
                                                            "b\xE2\x82"
                                                            "c|Wolz|8538|Norden");
    QTest::newRow("trimmed non-ASCII characters, LF")
        << QByteArray("\xC2\xA0"
                      "Bech\xE2\x80\x87              \xEF\xBB\xBF"
                      "Iechternach\xE2\x80\x8E    -$FFS\n")
        << QByteArray("Bech|Iechternach|-255|Süden");
    QTest::newRow("accented canton, CR LF")
        << QByteArray("Mäertert            Gréiwemaacher    5685O\r\n")
        << QByteArray("Mäertert|Gréiwemaacher|5685|Osten");
    QTest::newRow("longer than the bytes the columns can take, LF")
        << Line("Walfer", "Lëtzebuerg", "9256", 'y') + QByteArray(300, 'x') + "Z\n"
        << QByteArray("Walfer|Lëtzebuerg|9256|Zentrum");
}

void TestTownships::linesAcrossReadBlocks() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, record);
    // The line after fails, so the message shows that the line ended where it should.
    const QByteArray failing = Line("Bech", "Iechternach", "1370", 's');
    const auto check = [&](const QByteArray &file, int failingLine, const QByteArray &where) {
        const TLoaded loaded = LoadedFromBytes(file);
        const QByteArray message = "Line " + QByteArray::number(failingLine) +
                                   ": \"s\" is not a ward letter (N, O, S or Z)";
        QVERIFY2(loaded.Error == message, (where + ": " + loaded.Error).constData());
        QVERIFY2(loaded.Townships.size() == 2 && Described(loaded.Townships.front()) == record,
                 where.constData());
    };
    check(line + failing, 2, "line at the start of the file");
    for (int lineStart = 65536 - line.size(); lineStart <= 65536; ++lineStart) {
        const QByteArray padding = "#" + QByteArray(lineStart - 2, '-') + "\n";
        check(padding + line + failing, 3,
              "line starting at byte " + QByteArray::number(lineStart));
    }
}

void TestTownships::lineOfSeveralMegabytes() {
    const QByteArray filler(5 * 1024 * 1024, 'x');
    const QByteArray file =
        Bech + "\n" + Line("Walfer", "Lëtzebuerg", "9256", 'y') + filler + "Z\r\n" + Wolz;
    const TLoaded loaded = LoadedFromBytes(file);
    QCOMPARE(loaded.Error, QByteArray());
    QCOMPARE(loaded.Records(),
             (QByteArrayList{BechRecord, "Walfer|Lëtzebuerg|9256|Zentrum", WolzRecord}));
}

QTEST_APPLESS_MAIN(TestTownships)
#include "tst_townships.moc"
