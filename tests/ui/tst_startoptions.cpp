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
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Resolves symbolic links, so that two spellings of one folder compare equal, as when the
// temporary folder is itself reached through a link. The folder must exist: for a missing path
// canonicalFilePath() gives an empty string.
QString Canonical(const QString &folder) { return QFileInfo(folder).canonicalFilePath(); }

// A command line as main() receives it, each argument its bytes.
class TArgv {
public:
    // Keeps its own copy of the arguments, because main() receives writable char pointers and
    // these must stay valid as long as the object does. Nothing changes the copy after the
    // constructor, so the pointers keep pointing at live buffers.
    explicit TArgv(const QByteArrayList &arguments) : bytes(arguments)
    {
        // The loop takes a non-const reference so that data() gives a writable buffer that belongs
        // to this copy and is not shared with the caller's list.
        for (QByteArray &argument : bytes)
            pointers.push_back(argument.data());
        // argv[argc] is null by the language's rule for main(). Count() leaves this entry out: for
        // {"valdora1", "--data", folder} it gives 3, while the vector holds 4 pointers.
        pointers.push_back(nullptr);
    }
    int Count() const { return int(bytes.size()); }
    char **Values() { return pointers.data(); }

private:
    QByteArrayList bytes;
    std::vector<char *> pointers;
};

// The program started without a display, on a platform that fails once reached: whatever it
// answers, it answers before it creates its application object.
QProcessEnvironment WithoutDisplay()
{
    // Starts from the test's own environment, so that what the program needs to run at all, such
    // as library paths, is kept.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Named outright, so that Qt does not settle for another platform that would work without a
    // display. Tests that do need windows put "offscreen" in its place.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

class TestStartOptions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each of its data rows, also when one
    // failed or returned early, so the tests need not end the quiz themselves.
    void cleanup();

    // Qt Test pairs a function with the one of the same name ending in _data, and runs it once for
    // each row made there.
    void programAnswersCommandLine_data();
    void programAnswersCommandLine();
    void unwritableAnswerFails_data();
    void unwritableAnswerFails();
    void folderWithoutDataFileIsNamed();
    void dataOptionNamesFolder_data();
    void dataOptionNamesFolder();
    void dataFolderKeepsItsBytes();
    void dataFolderIsChosen_data();
    void dataFolderIsChosen();
    void damagedDataFileIsRefused_data();
    void damagedDataFileIsRefused();
};

void TestStartOptions::cleanup() { EndQuiz(); }

void TestStartOptions::programAnswersCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // False leaves the xcb platform without a display, so a row passes only if the program ends
    // before it needs one. True gives it the offscreen platform.
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    // A text ending in a newline must be the whole of standard output; another text need only
    // occur in it. So the version is compared in full, the help by one telling fragment.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString help =
        QStringLiteral("--data <folder>  Read Gemengen.txt and Wopen/ from <folder>.");
    const QString version = QStringLiteral("valdora1 " VERSION "\n");
    // The help and the version need no display: the X platform without one fails if reached.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << false << 0 << help
                            << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << false << 0 << help << QString();
    // The one file it may write, for a user who wonders what the program keeps.
    QTest::newRow("--help names the store")
        << QStringList{QStringLiteral("--help")} << false << 0
        << QStringLiteral("$XDG_DATA_HOME/valdora1/progress.sqlite") << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false << 0 << version
                               << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << false << 0 << version << QString();
    // Qt's own options are single-dash words that hold an h or a v.
    QTest::newRow("Qt's options and --version")
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("-stylesheet"),
                       QStringLiteral("none.qss"), QStringLiteral("--version")}
        << false << 0 << version << QString();
    // With a display the program could go on to its windows, so this row also shows that it ends
    // by itself with the error.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << true << 1 << QString()
        << QStringLiteral("valdora1: Unknown option 'bogus'.\n");
    QTest::newRow("stray argument")
        << QStringList{QStringLiteral("Gemengen.txt")} << true << 1 << QString()
        << QStringLiteral("valdora1: Unexpected argument 'Gemengen.txt'.\n");
    QTest::newRow("--data without folder")
        << QStringList{QStringLiteral("--data")} << true << 1 << QString()
        << QStringLiteral("valdora1: Missing value after '--data'.\n");
    // Refused before the application object exists, also when the help or version is asked.
    QTest::newRow("unknown option, no display")
        << QStringList{QStringLiteral("--bogus")} << false << 1 << QString()
        << QStringLiteral("valdora1: Unknown option 'bogus'.\n");
    // The error wins although --version comes first, so the whole command line must be read before
    // an answer is printed.
    QTest::newRow("--version --bogus")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--bogus")} << false << 1
        << QString() << QStringLiteral("valdora1: Unknown option 'bogus'.\n");
    QTest::newRow("--help and a stray argument")
        << QStringList{QStringLiteral("--help"), QStringLiteral("Gemengen.txt")} << false << 1
        << QString() << QStringLiteral("valdora1: Unexpected argument 'Gemengen.txt'.\n");
    QTest::newRow("--data without folder, no display")
        << QStringList{QStringLiteral("--data")} << false << 1 << QString()
        << QStringLiteral("valdora1: Missing value after '--data'.\n");
    // An empty value is told apart from a missing one: here an argument follows --data, though it
    // has no characters, while in the rows above the command line ends after it.
    QTest::newRow("--data \"\"") << QStringList{QStringLiteral("--data"), QString()} << false << 1
                                 << QString()
                                 << QStringLiteral("valdora1: Empty value after '--data'.\n");
    QTest::newRow("--data=") << QStringList{QStringLiteral("--data=")} << false << 1 << QString()
                             << QStringLiteral("valdora1: Empty value after '--data'.\n");
    // The name is relative, so the program looks for it in the folder the test runs in, which it
    // inherits. With no display the message must still come out, hence the folder is tried before
    // the application object exists.
    QTest::newRow("--data with a missing folder, no display")
        << QStringList{QStringLiteral("--data"), QStringLiteral("no such folder")} << false << 1
        << QString()
        << QStringLiteral("valdora1: Cannot enter the data folder 'no such folder'.\n");
    // The program's own path serves as something that surely exists but is not a folder.
    QTest::newRow("--data with a file")
        << QStringList{QStringLiteral("--data"), QStringLiteral(PROGRAM)} << false << 1 << QString()
        << QStringLiteral("valdora1: Cannot enter the data folder '" PROGRAM "'.\n");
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
    QProcessEnvironment environment = WithoutDisplay();
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of its own keeps Qt from complaining about the one it finds.
    const QTemporaryDir runtimeFolder;
    // Standard error is compared in full below, so a single warning from Qt would fail the row.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), arguments);
    // A program that stayed open, say at a window, fails here after 30 seconds instead of holding
    // up the test run.
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), exitCode);
    if (output.endsWith(QLatin1Char('\n')))
        QCOMPARE(printed, output);
    else
        QVERIFY2(printed.contains(output), qPrintable(printed));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
}

void TestStartOptions::unwritableAnswerFails_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("reason");
    // Every write that reaches /dev/full fails as on a full disk. The exec puts the program in the
    // shell's place, so that the exit code and standard error read by the test are the program's
    // own.
    QTest::newRow("--help to a full disk") << QStringLiteral("exec \"$0\" --help >/dev/full")
                                           << QStringLiteral("No space left on device");
    QTest::newRow("--version to a full disk") << QStringLiteral("exec \"$0\" --version >/dev/full")
                                              << QStringLiteral("No space left on device");
    // The shell closes descriptor 1 before the program starts, so the failure is a bad descriptor
    // and not a lack of space.
    QTest::newRow("--version, standard output closed")
        << QStringLiteral("exec \"$0\" --version >&-") << QStringLiteral("Bad file descriptor");
}

void TestStartOptions::unwritableAnswerFails()
{
    QFETCH(QString, shell);
    QFETCH(QString, reason);
    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    // The argument after the script becomes its $0, so the program's path reaches the shell
    // without being pasted into the script and quoted there.
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), shell, QStringLiteral(PROGRAM)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QStringLiteral("valdora1: Cannot write to standard output: %1.\n").arg(reason));
}

// The design's message about the missing file follows, in its dialog.
void TestStartOptions::folderWithoutDataFileIsNamed()
{
    const QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // waitForReadyRead() heeds only the current read channel, which is standard output by default;
    // without this line the loop below would not wake for the message.
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(PROGRAM), {QStringLiteral("--data"), folder.path()});
    const QString expected =
        QStringLiteral("valdora1: The data folder '%1' holds no Gemengen.txt.\n")
            .arg(folder.path());
    // The message may arrive in pieces, so they are gathered until it is complete. The loop also
    // ends when nothing comes for 30 seconds or the program exits, and the check below then shows
    // what was gathered.
    QString errors;
    while (!errors.contains(expected) && program.waitForReadyRead(30000))
        errors += QString::fromLocal8Bit(program.readAllStandardError());
    // The program would wait at its dialog for an answer that never comes. It is ended before the
    // check, since a failing QVERIFY2 leaves the function at once.
    program.kill();
    program.waitForFinished();
    QVERIFY2(errors.contains(expected), qPrintable(errors));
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
    // A single dash is taken as well as two. The nested folder shows that a path passes through
    // whole, not just a name.
    QTest::newRow("-data folder") << QStringList{program, QStringLiteral("-data"),
                                                 QStringLiteral("quiz/data")}
                                  << QStringLiteral("quiz/data");
}

void TestStartOptions::dataOptionNamesFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QByteArrayList bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    TArgv argv(bytes);
    // The folder is there, in the current folder of the test.
    const TQuizFolder current;
    // mkpath() makes both levels of "quiz/data". The row without --data has no folder to make.
    QVERIFY(folder.isEmpty() || QDir().mkpath(folder));
    TCommandLine commandLine;
    // Start means that the command line asks for neither help nor version and has no error, so the
    // program would go on.
    QCOMPARE(commandLine.Read(argv.Count(), argv.Values()), TCommandLine::TOutcome::Start);
    QCOMPARE(commandLine.DataFolder(), folder.toUtf8());
}

// A folder's name is bytes, which need not be UTF-8: here a Latin-1 "é".
void TestStartOptions::dataFolderKeepsItsBytes()
{
    const QTemporaryDir parent;
    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the "e" of "es" would join the E9. The parent is made canonical because getcwd() reports the
    // path with its links resolved.
    const QByteArray folder = QFile::encodeName(Canonical(parent.path())) + "/Donn\xE9"
                                                                            "es";
    // The system call takes the bytes as they are, whereas QDir would want a QString, in which a
    // lone E9 does not survive decoding as UTF-8.
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    TArgv argv({"valdora1", "--data", folder});
    TCommandLine commandLine;
    QCOMPARE(commandLine.Read(argv.Count(), argv.Values()), TCommandLine::TOutcome::Start);
    QCOMPARE(commandLine.DataFolder(), folder);
    const QString previous = QDir::currentPath();
    // The results are only noted here and checked after the old folder is restored. A check that
    // failed in between would return with the process still inside a temporary folder about to be
    // deleted.
    const bool entered = EnterDataFolder(commandLine.DataFolder(), QString());
    char current[4096] = {};
    const bool known = getcwd(current, sizeof current) != nullptr;
    QDir::setCurrent(previous);
    QVERIFY(entered && known);
    QCOMPARE(QByteArray(current), folder);
}

void TestStartOptions::dataFolderIsChosen_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("holdingData");
    QTest::addColumn<QString>("chosen");
    // Each folder named in holdingData has a data file; only the chosen one has the pictures.
    QTest::newRow("requested") << true << QStringLiteral("requested current installed")
                               << QStringLiteral("requested");
    // A requested folder is kept even without a data file: the test expects the error there, not a
    // quiet move to one of the two folders that have the file.
    QTest::newRow("requested without the file")
        << true << QStringLiteral("current installed") << QStringLiteral("requested");
    QTest::newRow("current") << false << QStringLiteral("current installed")
                             << QStringLiteral("current");
    QTest::newRow("installed") << false << QStringLiteral("installed")
                               << QStringLiteral("installed");
    // With no data file to be found the current folder stays, and the error message is expected.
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
    // Skipping empty parts matters for the "nowhere" row: splitting its empty string would
    // otherwise give one empty name, and at() would throw for it.
    for (const QString &name : holdingData.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        folders.at(name)->WriteData(SampleData());
    // As no other folder has pictures, showing one without an error later proves that they were
    // read from the chosen folder.
    folders.at(chosen)->WritePictures(CantonList());

    // An empty byte array stands for a command line without --data, as DataFolder() gives it.
    QVERIFY(EnterDataFolder(requested ? QFile::encodeName(requestedFolder.Path()) : QByteArray(),
                            installed.Path()));
    QCOMPARE(Canonical(QDir::currentPath()), Canonical(folders.at(chosen)->Path()));
    // A plain substring search will do, as none of the three names is part of another. It is false
    // for "requested without the file" and "nowhere", the two rows that expect the message.
    const bool loads = holdingData.contains(chosen);
    // Set up before CreateWindows(), because a modal message box holds up the call that opens it,
    // and nobody would be there to answer.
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
    // This handler and the one for a message box are both in place before the click on btEmblem,
    // since the click may not return until the dialog it opens is closed.
    OnNextModalDialog(
        [](QWidget *dialog) { Click(dialog->findChild<QPushButton *>(QStringLiteral("btOK"))); },
        "TfEmblems");
    const auto pictureError = AnswerNextMessageBox(QMessageBox::Ok);
    Click(MainControl<QPushButton>("btEmblem"));
    QVERIFY(!pictureError->seen);
}

// A damaged data file, installed or in the current folder, is refused as such: it is not
// passed over as missing.
void TestStartOptions::damagedDataFileIsRefused_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QString>("kind");
    // Two folders and three kinds of damage make six rows.
    for (const QString &folder : {QStringLiteral("installed"), QStringLiteral("current")}) {
        QTest::addRow("%s: a FIFO", qPrintable(folder)) << folder << QStringLiteral("fifo");
        QTest::addRow("%s: a folder", qPrintable(folder)) << folder << QStringLiteral("folder");
        QTest::addRow("%s: a link to /dev/zero", qPrintable(folder))
            << folder << QStringLiteral("zero");
    }
}

void TestStartOptions::damagedDataFileIsRefused()
{
    QFETCH(QString, damaged);
    QFETCH(QString, kind);
    TQuizFolder installed;
    TQuizFolder current;
    const TQuizFolder &broken = damaged == QStringLiteral("installed") ? installed : current;
    // A good file in the installed folder gives the choice something to fall back on, so the row
    // shows that the damaged current file is not passed over for it. When the installed file is
    // the damaged one, the current folder stays empty.
    if (damaged == QStringLiteral("current"))
        installed.WriteData(SampleData());
    const QString file = broken.Path() + QStringLiteral("/Gemengen.txt");
    // Neither the FIFO nor the link can be judged by simply reading to the end: opening a FIFO to
    // read normally waits for a writer, and /dev/zero never ends.
    if (kind == QStringLiteral("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkdir(file));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));

    QVERIFY(EnterDataFolder(QByteArray(), installed.Path()));
    // The folder with the damaged file is still the one entered; the refusal comes later, when the
    // windows are created.
    QCOMPARE(Canonical(QDir::currentPath()), Canonical(broken.Path()));
    const auto error = AnswerNextMessageBox(QMessageBox::Ok);
    CreateWindows();
    QVERIFY(error->seen);
    // The start of the text tells the two cases apart: a missing file gives "File not found." in
    // dataFolderIsChosen().
    QVERIFY2(error->text.startsWith(QStringLiteral("Access denied.\n")), qPrintable(error->text));
}

QTEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
