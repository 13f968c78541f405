// Bad files tried end to end: each case starts the quiz in a child process, in a folder of
// its own, and must end in a clear message with no crash, no hang and bounded memory.
#include "emblems.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

namespace {

const char ChildArgument[] = "--play-in";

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
// then asks a coat-of-arms question, opens and confirms the picker, and reports its peak memory.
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
    fTarvo1->findChild<QPushButton *>(QStringLiteral("btEmblem"))->click();
    std::cout << "question button: "
              << (fTarvo1->findChild<QPushButton *>(QStringLiteral("btQuestion"))->isEnabled() ? "on" : "off")
              << "\npeak kB: " << PeakMemory() << std::endl;
    DestroyWindows();
    return 0;
}

struct TChildRun {
    int exitCode = -1;
    QString output;
    long peakKilobytes = 0;
};

TChildRun RunInChild(const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument), folder});
    TChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.output = QStringLiteral("hung");
        return run;
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromUtf8(child.readAll());
    const qsizetype peak = run.output.indexOf(QStringLiteral("peak kB: "));
    if (peak >= 0)
        run.peakKilobytes = run.output.mid(peak + 9).section(QLatin1Char('\n'), 0, 0).toLong();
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

enum class TSetUp { Data, NoData, DataFolder, UnreadableData, Picture };

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void endsInClearMessage_data();
    void endsInClearMessage();
    void wholeQuizWritesNothing();
};

void TestBadInput::endsInClearMessage_data()
{
    QTest::addColumn<int>("setUp");
    QTest::addColumn<QByteArray>("content"); // the data file's, or the Lëtzebuerg picture's
    QTest::addColumn<QString>("message");    // empty: no message at all
    const auto data = [](const char *name, const QByteArray &content, const QString &message) {
        QTest::newRow(name) << int(TSetUp::Data) << content << message;
    };
    const QString notFound = QStringLiteral("message: File not found.");
    const QString denied = QStringLiteral("message: Access denied.");
    QTest::newRow("no file") << int(TSetUp::NoData) << QByteArray() << notFound;
    QTest::newRow("folder named Gemengen.txt") << int(TSetUp::DataFolder) << QByteArray() << denied;
    QTest::newRow("unreadable file") << int(TSetUp::UnreadableData) << SampleData() << denied;
    // With fewer than twelve cantons the picker meets an empty name and fails safely.
    const QString noCanton = QStringLiteral("message: Unable to open file \"./Wopen/.jpg\".");
    const QByteArray communes = SampleData().mid(SampleData().indexOf('\n') + 1);
    data("empty file", QByteArray(), noCanton);
    data("only comments", "# one\n#two\r\n\n", noCanton);
    data("byte-order mark", "\xEF\xBB\xBF" + communes, QString());
    data("malformed UTF-8", QByteArray(communes).replace("Wolz1", "W\xC3" "\x28" "\xFF" "1"), QString());
    data("one line of 50 MB",
         SampleData() + DataLine(QStringLiteral("Long"), QStringLiteral("Wolz"), 5, 'N').chopped(2) +
             QByteArray(50 << 20, 'x') + "N\n",
         QString());
    data("a million lines in twelve groups", ManyLines(1000000), QString());
    data("thirteen groups", SampleData() + DataLine(QStringLiteral("Extra"), QStringLiteral("Dikrech"), 5, 'N'),
         QStringLiteral("message: Line 38: more than 12 canton groups (\"Dikrech\")."));
    data("missing ward letter", DataLine(QStringLiteral("NoWard"), QStringLiteral("Wolz"), 5, 'N').chopped(2) + "\n",
         QStringLiteral("message: Line 1: \"5\" is not a ward letter (N, O, S or Z)."));
    for (const char *number : {"  95 0", "      ", "     +", "    $ ", "   %12", "   &89", "  0x1G", "9500  "}) {
        const QByteArray line = QByteArray("Commune").leftJustified(20) + QByteArray("Wolz").leftJustified(15) +
                                number + "N\n";
        data(qPrintable(QStringLiteral("number \"%1\"").arg(QString::fromLatin1(number))), line,
             QStringLiteral("message: \"%1\" is an invalid integer.").arg(QString::fromLatin1(number)));
    }
    const auto picture = [](const char *name, const QByteArray &content, const QString &message) {
        QTest::newRow(name) << int(TSetUp::Picture) << content << message;
    };
    picture("empty picture", QByteArray(), QStringLiteral("message: JPEG error."));
    picture("truncated picture", JpegClaiming(8, 8).left(60), QStringLiteral("message: JPEG error."));
    picture("not a JPEG", "\x89PNG\r\n\x1A\n", QStringLiteral("message: JPEG error."));
    picture("claims 30000 x 30000", JpegClaiming(30000, 30000), QStringLiteral("message: JPEG error."));
    QTest::newRow("missing picture") << int(TSetUp::Picture) << QByteArray("remove")
                                     << QStringLiteral("message: Unable to open file \"./Wopen/Lëtzebuerg.jpg\".");
    QByteArray escaping = SampleData();
    escaping.replace("Lëtzebuerg     ", "../Lëtzebuerg  ");
    QTest::newRow("canton name holding ../") << int(TSetUp::Data) << escaping
                                             << QStringLiteral("message: Unable to open file \"./Wopen/../Lëtzebuerg.jpg\".");
}

void TestBadInput::endsInClearMessage()
{
    QFETCH(int, setUp);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TQuizFolder folder;
    folder.WritePictures(CantonList());
    const QString dataPath = folder.Path() + QStringLiteral("/Gemengen.txt");
    switch (TSetUp(setUp)) {
    case TSetUp::Data:
        folder.WriteData(content);
        break;
    case TSetUp::NoData:
        break;
    case TSetUp::DataFolder:
        QVERIFY(QDir(folder.Path()).mkdir(QStringLiteral("Gemengen.txt")));
        break;
    case TSetUp::UnreadableData:
        if (geteuid() == 0)
            QSKIP("root reads every file");
        folder.WriteData(content);
        QVERIFY(QFile::setPermissions(dataPath, {}));
        break;
    case TSetUp::Picture:
        folder.WriteData(SampleData());
        if (content == "remove")
            QVERIFY(QFile::remove(folder.Path() + QStringLiteral("/Wopen/Lëtzebuerg.jpg")));
        else
            folder.WriteFile(QStringLiteral("Wopen/Lëtzebuerg.jpg"), content);
        break;
    }
    const TChildRun run = RunInChild(folder.Path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QStringList messages = run.output.split(QLatin1Char('\n')).filter(QStringLiteral("message: "));
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY2(run.peakKilobytes > 0 && run.peakKilobytes < 400 * 1024, qPrintable(run.output));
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
