// Tests of the command line and of the choice of the data folder: the program itself for the
// options answered before any window, the windows in this process for the data folder.
#include "commandline.h"
#include "datafolder.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

QString Canonical(const QString &folder) { return QFileInfo(folder).canonicalFilePath(); }

} // namespace

class TestStartOptions : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void programAnswersCommandLine_data();
    void programAnswersCommandLine();
    void dataOptionNamesFolder_data();
    void dataOptionNamesFolder();
    void dataFolderIsChosen_data();
    void dataFolderIsChosen();
};

void TestStartOptions::cleanup() { EndQuiz(); }

void TestStartOptions::programAnswersCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString help =
        QStringLiteral("--data <folder>  Read Gemengen.txt and Wopen/ from <folder>.");
    const QString version = QStringLiteral("valdora1 " VERSION "\n");
    // The help and the version need no display: the X platform without one fails if reached.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << false << 0 << help
                            << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << false << 0 << help << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false << 0 << version
                               << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << false << 0 << version << QString();
    // Qt's own options are single-dash words that hold an h or a v.
    QTest::newRow("Qt's options and --version")
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("-stylesheet"),
                       QStringLiteral("none.qss"), QStringLiteral("--version")}
        << false << 0 << version << QString();
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << true << 1 << QString()
        << QStringLiteral("valdora1: Unknown option 'bogus'.\n");
    QTest::newRow("stray argument")
        << QStringList{QStringLiteral("Gemengen.txt")} << true << 1 << QString()
        << QStringLiteral("valdora1: Unexpected argument 'Gemengen.txt'.\n");
    QTest::newRow("--data without folder")
        << QStringList{QStringLiteral("--data")} << true << 1 << QString()
        << QStringLiteral("valdora1: Missing value after '--data'.\n");
    QTest::newRow("--data with a missing folder")
        << QStringList{QStringLiteral("--data"), QStringLiteral("no such folder")} << true << 1
        << QString()
        << QStringLiteral("valdora1: Cannot enter the data folder 'no such folder'.\n");
}

void TestStartOptions::programAnswersCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       display ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    // A runtime folder of its own keeps Qt from complaining about the one it finds.
    const QTemporaryDir runtimeFolder;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), exitCode);
    if (output.endsWith(QLatin1Char('\n')))
        QCOMPARE(printed, output);
    else
        QVERIFY2(printed.contains(output), qPrintable(printed));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
}

void TestStartOptions::dataOptionNamesFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    const QString program = QStringLiteral("valdora1");
    QTest::newRow("none") << QStringList{program} << QString();
    QTest::newRow("--data folder")
        << QStringList{program, QStringLiteral("--data"), QStringLiteral("quiz data")}
        << QStringLiteral("quiz data");
    QTest::newRow("--data=folder")
        << QStringList{program, QStringLiteral("--data=quiz data")} << QStringLiteral("quiz data");
    QTest::newRow("-data folder") << QStringList{program, QStringLiteral("-data"),
                                                 QStringLiteral("/srv/quiz")}
                                  << QStringLiteral("/srv/quiz");
}

void TestStartOptions::dataOptionNamesFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    TCommandLine commandLine;
    QVERIFY(commandLine.Read(arguments));
    QCOMPARE(commandLine.DataFolder(), folder);
}

void TestStartOptions::dataFolderIsChosen_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("holdingData");
    QTest::addColumn<QString>("chosen");
    // Each folder named in holdingData has a data file; only the chosen one has the pictures.
    QTest::newRow("requested") << true << QStringLiteral("requested current installed")
                               << QStringLiteral("requested");
    QTest::newRow("requested without the file")
        << true << QStringLiteral("current installed") << QStringLiteral("requested");
    QTest::newRow("current") << false << QStringLiteral("current installed")
                             << QStringLiteral("current");
    QTest::newRow("installed") << false << QStringLiteral("installed")
                               << QStringLiteral("installed");
    QTest::newRow("nowhere") << false << QString() << QStringLiteral("current");
}

void TestStartOptions::dataFolderIsChosen()
{
    QFETCH(bool, requested);
    QFETCH(QString, holdingData);
    QFETCH(QString, chosen);
    // Each folder becomes the current one as it is made; the last made is the started one.
    TQuizFolder installed;
    TQuizFolder requestedFolder;
    TQuizFolder current;
    const std::map<QString, const TQuizFolder *> folders = {
        {QStringLiteral("installed"), &installed},
        {QStringLiteral("requested"), &requestedFolder},
        {QStringLiteral("current"), &current}};
    for (const QString &name : holdingData.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        folders.at(name)->WriteData(SampleData());
    folders.at(chosen)->WritePictures(CantonList());

    QVERIFY(EnterDataFolder(requested ? requestedFolder.Path() : QString(), installed.Path()));
    QCOMPARE(Canonical(QDir::currentPath()), Canonical(folders.at(chosen)->Path()));
    const bool loads = holdingData.contains(chosen);
    const auto error = AnswerNextMessageBox(QMessageBox::Ok);
    CreateWindows();
    QCOMPARE(error->seen, !loads);
    if (!loads) {
        QVERIFY(error->text.startsWith(QStringLiteral("File not found.\n")));
        return;
    }
    ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    // The pictures come from the same folder.
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(MainControl<QPushButton>("btQuestion"));
    OnNextModalDialog(
        [](QWidget *dialog) { Click(dialog->findChild<QPushButton *>(QStringLiteral("btOK"))); },
        "TfEmblems");
    const auto pictureError = AnswerNextMessageBox(QMessageBox::Ok);
    Click(MainControl<QPushButton>("btEmblem"));
    QVERIFY(!pictureError->seen);
}

QTEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
