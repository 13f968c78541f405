// Bad and hostile files tried end to end: each case starts the quiz in a child process, in a
// folder of its own, and must end in its clear message within its bounds of time and memory,
// with no crash and no hang. Every file is made at test time; the large ones are sparse.
#include "emblems.h"
#include "jpegwriter.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <iostream>

namespace {

const char ChildArgument[] = "--play-in";

// The sanitizers' shadow memory and red zones add to every figure, and their checks to every
// step.
#ifdef __SANITIZE_ADDRESS__
constexpr int SanitizerFactor = 3;
#else
constexpr int SanitizerFactor = 1;
#endif

// Peak resident memory of this process in kB.
long PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The child: starts the quiz in the folder, answers every message with OK and prints it,
// then asks a coat-of-arms question, opens and confirms the picker, and reports how long the
// showing took and its peak memory.
int RunChild(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget() == fEmblems)
            fEmblems->findChild<QPushButton *>(QStringLiteral("btOK"))->click();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::cout << "message: " << box->text().section(QLatin1Char('\n'), 0, 0).toStdString()
                      << std::endl;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(5);
    CreateWindows();
    ShowMainWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        return 2;
    fTarvo1->findChild<QAction *>(QStringLiteral("mQuiz4"))->trigger();
    fTarvo1->findChild<QPushButton *>(QStringLiteral("btQuestion"))->click();
    QElapsedTimer showing;
    showing.start();
    fTarvo1->findChild<QPushButton *>(QStringLiteral("btEmblem"))->click();
    std::cout << "showing ms: " << showing.elapsed() << "\npeak kB: " << PeakMemory() << std::endl;
    DestroyWindows();
    return 0;
}

struct TChildRun {
    int exitCode = -1;
    QString output;
    qint64 milliseconds = 0;
    long showingMilliseconds = -1;
    long peakKilobytes = 0;
};

long Figure(const QString &output, const QString &name)
{
    const qsizetype at = output.indexOf(name);
    return at < 0 ? -1 : output.mid(at + name.size()).section(QLatin1Char('\n'), 0, 0).toLong();
}

TChildRun RunInChild(const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument), folder});
    TChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.output = QStringLiteral("hung");
        return run;
    }
    run.milliseconds = clock.elapsed();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromUtf8(child.readAll());
    run.showingMilliseconds = Figure(run.output, QStringLiteral("showing ms: "));
    run.peakKilobytes = Figure(run.output, QStringLiteral("peak kB: "));
    return run;
}

QByteArray ManyLines(int count)
{
    QByteArray data;
    data.reserve(count * 43);
    const QStringList cantons = CantonList();
    for (int line = 0; line < count; ++line)
        data += DataLine(QStringLiteral("G%1").arg(line), cantons[line * 12 / count], 100, 'N');
    return data;
}

// Files named by bytes that need not be UTF-8, and files of any size whose room the disk
// never gives: a hole of that many bytes follows the content.
void WriteBytes(const TQuizFolder &folder, const QByteArray &name, const QByteArray &content,
                qint64 hole = 0)
{
    const QByteArray path = QFile::encodeName(folder.Path()) + '/' + name;
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(file >= 0, path.constData());
    QCOMPARE(write(file, content.constData(), size_t(content.size())), ssize_t(content.size()));
    QCOMPARE(ftruncate(file, content.size() + hole), 0);
    close(file);
}

void MakeFifo(const TQuizFolder &folder, const char *name)
{
    QCOMPARE(
        mkfifo(
            QFile::encodeName(folder.Path() + QLatin1Char('/') + QLatin1String(name)).constData(),
            0600),
        0);
}

void Link(const TQuizFolder &folder, const char *name, const QString &target)
{
    QVERIFY(QFile::link(target, folder.Path() + QLatin1Char('/') + QLatin1String(name)));
}

// The sample data with one canton renamed; the canton column is 15 characters wide.
QByteArray Renamed(const QByteArray &canton, const QByteArray &newName)
{
    const auto column = [](const QByteArray &name) {
        return name + QByteArray(15 - QString::fromUtf8(name).size(), ' ');
    };
    return QByteArray(SampleData()).replace(column(canton), column(newName));
}

QByteArray SmallPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return EncodeJpeg(picture, TJpegKind::Baseline);
}

using TSetUp = std::function<void(const TQuizFolder &)>;

} // namespace

Q_DECLARE_METATYPE(TSetUp)

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endsInClearMessage_data();
    void endsInClearMessage();
    void wholeQuizWritesNothing();

private:
    long baselineKilobytes = 0;
};

// Every memory bound counts from what the quiz takes with good files.
void TestBadInput::initTestCase()
{
    TQuizFolder folder;
    folder.WritePictures(CantonList());
    folder.WriteData(SampleData());
    const TChildRun run = RunInChild(folder.Path());
    QVERIFY2(run.exitCode == 0 && run.peakKilobytes > 0, qPrintable(run.output));
    baselineKilobytes = run.peakKilobytes;
    qInfo("good files: %lld ms, showing %ld ms, peak %ld MB", run.milliseconds,
          run.showingMilliseconds, run.peakKilobytes / 1024);
}

void TestBadInput::endsInClearMessage_data()
{
    QTest::addColumn<TSetUp>("setUp");    // the twelve good pictures are there before it
    QTest::addColumn<QString>("message"); // empty: no message at all
    QTest::addColumn<int>("seconds");     // the whole run, start-up included
    QTest::addColumn<int>("megabytes");   // more than with good files
    const auto data = [](const QByteArray &content) {
        return [content](const TQuizFolder &folder) { folder.WriteData(content); };
    };
    const auto picture = [](const QByteArray &content) {
        return [content](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            folder.WriteFile(QStringLiteral("Wopen/Lëtzebuerg.jpg"), content);
        };
    };
    const auto row = [](const char *name, const TSetUp &setUp, const QString &message,
                        int seconds = 10, int megabytes = 50) {
        QTest::newRow(name) << setUp << message << seconds << megabytes;
    };
    const QString notFound = QStringLiteral("message: File not found.");
    const QString denied = QStringLiteral("message: Access denied.");
    const QString jpegError = QStringLiteral("message: JPEG error.");
    const auto cannotOpen = [](const QString &path) {
        return QStringLiteral("message: Unable to open file \"%1\".").arg(path);
    };

    row(
        "no file", [](const TQuizFolder &) {}, notFound);
    row(
        "folder named Gemengen.txt",
        [](const TQuizFolder &folder) {
            QVERIFY(QDir(folder.Path()).mkdir(QStringLiteral("Gemengen.txt")));
        },
        denied);
    if (geteuid() != 0) // root reads every file
        row(
            "unreadable file",
            [](const TQuizFolder &folder) {
                folder.WriteData(SampleData());
                QVERIFY(QFile::setPermissions(folder.Path() + QStringLiteral("/Gemengen.txt"), {}));
            },
            denied);
    // Nothing would end the reading of these: no writer comes, /dev/zero has no end.
    row(
        "Gemengen.txt a FIFO without writer",
        [](const TQuizFolder &folder) { MakeFifo(folder, "Gemengen.txt"); }, denied);
    row(
        "Gemengen.txt a link to /dev/zero",
        [](const TQuizFolder &folder) {
            Link(folder, "Gemengen.txt", QStringLiteral("/dev/zero"));
        },
        denied);
    row(
        "Gemengen.txt of 1 GB",
        [](const TQuizFolder &folder) { WriteBytes(folder, "Gemengen.txt", {}, qint64{1} << 30); },
        QStringLiteral("message: File too large: 1073741824 bytes (the limit is 100 MB)."));

    // With fewer than twelve cantons the picker meets an empty name and fails safely.
    const QString noCanton = cannotOpen(QStringLiteral("./Wopen/.jpg"));
    const QByteArray communes = SampleData().mid(SampleData().indexOf('\n') + 1);
    row("empty file", data(QByteArray()), noCanton);
    row("only comments", data("# one\n#two\r\n\n"), noCanton);
    row("byte-order mark", data("\xEF\xBB\xBF" + communes), QString());
    row("malformed UTF-8",
        data(QByteArray(communes).replace("Wolz1", "W\xC3"
                                                   "\x28"
                                                   "\xFF"
                                                   "1")),
        QString());
    row("one line of 50 MB",
        data(SampleData() +
             DataLine(QStringLiteral("Long"), QStringLiteral("Wolz"), 5, 'N').chopped(2) +
             QByteArray(50 << 20, 'x') + "N\n"),
        QString(), 20, 150);
    row("a million lines in twelve groups", data(ManyLines(1000000)), QString(), 20, 400);
    row("thirteen groups",
        data(SampleData() + DataLine(QStringLiteral("Extra"), QStringLiteral("Dikrech"), 5, 'N')),
        QStringLiteral("message: Line 38: more than 12 canton groups (\"Dikrech\")."));
    row("missing ward letter",
        data(DataLine(QStringLiteral("NoWard"), QStringLiteral("Wolz"), 5, 'N').chopped(2) + "\n"),
        QStringLiteral("message: Line 1: \"5\" is not a ward letter (N, O, S or Z)."));
    for (const char *number : {"  95 0", "      ", "     +", "    $ ", "   %12", "   &89", "  0x1G", "9500  "}) {
        const QByteArray line = QByteArray("Commune").leftJustified(20) + QByteArray("Wolz").leftJustified(15) +
                                number + "N\n";
        row(qPrintable(QStringLiteral("number \"%1\"").arg(QString::fromLatin1(number))),
            data(line),
            QStringLiteral("message: \"%1\" is an invalid integer.")
                .arg(QString::fromLatin1(number)));
    }

    // Markup in the data is shown as it stands; as markup, "<img src=x>" would make the
    // message load x, a FIFO without writer, and hang before any window.
    const auto withFifoX = [](const QByteArray &content) {
        return [content](const TQuizFolder &folder) {
            MakeFifo(folder, "x");
            MakeFifo(folder, "Wopen/x");
            folder.WriteData(content);
        };
    };
    row("markup in a number", data(QByteArray(SampleData()).replace("  1001N", "  <br>N")),
        QStringLiteral("message: \"  <br>\" is an invalid integer."));
    row("markup in a thirteenth canton",
        withFifoX(SampleData() +
                  DataLine(QStringLiteral("Extra"), QStringLiteral("<img src=x>"), 5, 'N')),
        QStringLiteral("message: Line 38: more than 12 canton groups (\"<img src=x>\")."));
    row("markup in a picture path", withFifoX(Renamed("Wolz", "<img src=x>")),
        cannotOpen(QStringLiteral("./Wopen/<img src=x>.jpg")));

    row("empty picture", picture(QByteArray()), jpegError);
    row("truncated picture", picture(JpegClaiming(8, 8).left(60)), jpegError);
    row("not a JPEG", picture("\x89PNG\r\n\x1A\n"), jpegError);
    row("claims 30000 x 30000", picture(JpegClaiming(30000, 30000)), jpegError);
    // Qt's reader took 1.6 to 2 GB and seconds for these.
    const auto twelveClaiming = [](int side) {
        return [side](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            for (const QString &canton : CantonList())
                folder.WriteFile(QStringLiteral("Wopen/") + canton + QStringLiteral(".jpg"),
                                 JpegClaiming(side, side));
        };
    };
    // Decoding at the largest size allowed takes most of the time budget; under the
    // sanitizers, and more so on a loaded machine, it takes longer than the budget.
    if (SanitizerFactor == 1)
        row("twelve pictures claim 4096 x 4096", twelveClaiming(4096), QString());
    row("twelve pictures claim 5792 x 5792", twelveClaiming(5792), jpegError);
    // Qt's reader took 65 s for one of these.
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    row("progressive picture repeating its last scan 1000 times",
        picture(WithLastScanRepeated(
            Declaring(EncodeJpeg(grey, TJpegKind::Progressive), 2048, 2048), 1000)),
        jpegError);
    row(
        "picture followed by a hole of 1 GB",
        [](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            WriteBytes(folder, "Wopen/Lëtzebuerg.jpg", SmallPicture(), qint64{1} << 30);
        },
        QString());
    row(
        "missing picture",
        [](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            QVERIFY(QFile::remove(folder.Path() + QStringLiteral("/Wopen/Lëtzebuerg.jpg")));
        },
        cannotOpen(QStringLiteral("./Wopen/Lëtzebuerg.jpg")));
    row(
        "picture a FIFO without writer",
        [](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            QVERIFY(QFile::remove(folder.Path() + QStringLiteral("/Wopen/Dikrech.jpg")));
            MakeFifo(folder, "Wopen/Dikrech.jpg");
        },
        cannotOpen(QStringLiteral("./Wopen/Dikrech.jpg")));
    const auto linkedPicture = [](const QString &target) {
        return [target](const TQuizFolder &folder) {
            folder.WriteData(SampleData());
            folder.WriteFile(QStringLiteral("outside.jpg"), SmallPicture());
            QVERIFY(QFile::remove(folder.Path() + QStringLiteral("/Wopen/Dikrech.jpg")));
            Link(folder, "Wopen/Dikrech.jpg", target);
        };
    };
    row("picture a link out of Wopen", linkedPicture(QStringLiteral("../outside.jpg")),
        cannotOpen(QStringLiteral("./Wopen/Dikrech.jpg")));
    row("picture a link to /dev/zero", linkedPicture(QStringLiteral("/dev/zero")),
        cannotOpen(QStringLiteral("./Wopen/Dikrech.jpg")));
    row("picture a link within Wopen", linkedPicture(QStringLiteral("Wolz.jpg")), QString());
    row("canton name holding ../", data(Renamed("Lëtzebuerg", "../Lëtzebuerg")),
        cannotOpen(QStringLiteral("./Wopen/../Lëtzebuerg.jpg")));

    // Names whose bytes do not map back through Qt's file names or its @2x naming.
    const auto renamedWithPicture = [](const QByteArray &canton, const QByteArray &newName) {
        return [canton, newName](const TQuizFolder &folder) {
            folder.WriteData(Renamed(canton, newName));
            WriteBytes(folder, "Wopen/" + newName + ".jpg", SmallPicture());
        };
    };
    row("canton with a Latin-1 byte", renamedWithPicture("Réiden", "R\xE9iden"), QString());
    row("canton ending in @2x", renamedWithPicture("Wolz", "Wolz@2x"), QString());
    row("canton holding a NUL", renamedWithPicture("Réiden", QByteArray("R\xC3\xA9i\0den", 8)),
        cannotOpen(QStringLiteral("./Wopen/Réi\\0den.jpg")));
}

void TestBadInput::endsInClearMessage()
{
    QFETCH(TSetUp, setUp);
    QFETCH(QString, message);
    QFETCH(int, seconds);
    QFETCH(int, megabytes);
    TQuizFolder folder;
    folder.WritePictures(CantonList());
    setUp(folder);
    if (QTest::currentTestFailed())
        return;
    const TChildRun run = RunInChild(folder.Path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    qInfo("%lld ms, showing %ld ms, peak %ld MB", run.milliseconds, run.showingMilliseconds,
          run.peakKilobytes / 1024);
    const QStringList messages = run.output.split(QLatin1Char('\n')).filter(QStringLiteral("message: "));
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY2(run.milliseconds < seconds * 1000 * SanitizerFactor, qPrintable(run.output));
    // The design wants a showing of the picker within half a second.
    QVERIFY2(run.showingMilliseconds >= 0 && run.showingMilliseconds < 500 * SanitizerFactor,
             qPrintable(run.output));
    QVERIFY2(run.peakKilobytes > 0 &&
                 run.peakKilobytes < baselineKilobytes + megabytes * 1024 * SanitizerFactor,
             qPrintable(run.output));
}

void TestBadInput::wholeQuizWritesNothing()
{
    TQuizFolder folder;
    folder.WriteData(SampleData());
    folder.WritePictures(CantonList());
    const auto snapshot = [&folder] {
        QStringList entries;
        QDirIterator it(folder.Path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            entries << it.filePath() + QString::number(it.fileInfo().size()) +
                           it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
        }
        entries.sort();
        return entries;
    };
    const QStringList before = snapshot();
    // Read-only for everyone but root, who writes anyway; the snapshot catches that too.
    QVERIFY(QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(folder.Path() + QStringLiteral("/Wopen"),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    CreateWindows();
    ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    auto *button = MainControl<QPushButton>("btQuestion");
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    while (button->isEnabled())
        Click(button);
    QVERIFY(verdict->seen);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    OnNextModalDialog([](QWidget *) {
        Click(fEmblems->findChild<QWidget *>(QStringLiteral("imEmblem1")));
        Click(fEmblems->findChild<QWidget *>(QStringLiteral("btOK")));
    }, "TfEmblems");
    Click(button);
    Click(MainControl<QPushButton>("btEmblem"));
    Click(button);
    DestroyWindows();
    QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(folder.Path() + QStringLiteral("/Wopen"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(snapshot(), before);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], ChildArgument) == 0)
        return RunChild(argc, argv);
    QApplication application(argc, argv);
    TestBadInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_badinput.moc"
