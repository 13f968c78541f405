// Window tests of the standard error dialog: its text, OK going on, and Abort's exit code.
#include "apperror.h"
#include "errordialog.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

const char AbortChildArgument[] = "--abort-at-start-up";

// The child: starts the quiz where there is no data file and answers the error with Abort.
int RunAbortingChild(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TQuizFolder emptyFolder;
    AnswerNextMessageBox(QMessageBox::Abort);
    CreateWindows();
    return 0; // reached only if Abort did not end the program
}

} // namespace

class TestErrorDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CancelPendingDialogAnswers(); }
    void textEndsMessageWithOneFullStop_data();
    void textEndsMessageWithOneFullStop();
    void okOrEscapeGoesOn_data();
    void okOrEscapeGoesOn();
    void abortEndsProgramWithFailure();
    void allocationFailureSaysSo();
    void dataTextShowsAsPlainText_data();
    void dataTextShowsAsPlainText();
};

void TestErrorDialog::textEndsMessageWithOneFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("without stop") << QStringLiteral("File not found") << QStringLiteral("File not found.");
    QTest::newRow("with stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("quoted") << QStringLiteral("\"x\" is an invalid integer")
                            << QStringLiteral("\"x\" is an invalid integer.");
}

void TestErrorDialog::textEndsMessageWithOneFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, firstLine);
    QCOMPARE(ErrorDialogText(message),
             firstLine + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                        "Press Abort to kill the program."));
}

void TestErrorDialog::okOrEscapeGoesOn_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Escape") << true;
}

void TestErrorDialog::okOrEscapeGoesOn()
{
    QFETCH(bool, escape);
    auto seen = std::make_shared<TSeenDialog>();
    OnNextModalDialog([seen, escape](QWidget *dialog) {
        *seen = ReadMessageBox(dialog);
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QVERIFY(box->button(QMessageBox::Abort));
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    RunHandler([] { throw AppError("JPEG error"); });
    QVERIFY(seen->seen); // and the caller goes on
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->title, QCoreApplication::applicationName());
    QVERIFY(seen->text.startsWith(QStringLiteral("JPEG error.\n\n")));
}

void TestErrorDialog::abortEndsProgramWithFailure()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(AbortChildArgument)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), EXIT_FAILURE);
}

void TestErrorDialog::allocationFailureSaysSo()
{
    const auto seen = AnswerNextMessageBox(QMessageBox::Ok);
    RunHandler([] { throw std::bad_alloc(); });
    QVERIFY(seen->text.startsWith(QStringLiteral("Not enough memory.\n\n")));
}

// The three messages that carry text from the data file, with markup in it: shown exactly
// as they stand, blanks and line breaks kept, nothing taken for markup.
void TestErrorDialog::dataTextShowsAsPlainText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("inPicker"); // the error comes when the picker loads its pictures
    QTest::addColumn<QString>("message");
    QTest::newRow("number column") << QByteArray(SampleData()).replace("  1001N", "  <br>N")
                                   << false << QStringLiteral("\"  <br>\" is an invalid integer.");
    QTest::newRow("thirteenth canton")
        << SampleData() + DataLine(QStringLiteral("Extra"), QStringLiteral("<img src=x>"), 5, 'N')
        << false << QStringLiteral("Line 38: more than 12 canton groups (\"<img src=x>\").");
    QTest::newRow("picture path")
        << QByteArray(SampleData()).replace("Wolz           ", "<b>W</b>&amp;  ") << true
        << QStringLiteral("Unable to open file \"./Wopen/<b>W</b>&amp;.jpg\".");
}

void TestErrorDialog::dataTextShowsAsPlainText()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, inPicker);
    QFETCH(QString, message);
    TQuizFolder folder;
    const auto seen = AnswerNextMessageBox(QMessageBox::Ok);
    StartQuizIn(folder, data);
    if (inPicker) {
        ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
        Click(MainControl<QPushButton>("btQuestion"));
        Click(MainControl<QPushButton>("btEmblem"));
    }
    QTRY_VERIFY(seen->seen);
    EndQuiz();
    QCOMPARE(seen->textFormat, Qt::PlainText);
    QCOMPARE(seen->text,
             message + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                      "Press Abort to kill the program."));
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], AbortChildArgument) == 0)
        return RunAbortingChild(argc, argv);
    QApplication application(argc, argv);
    TestErrorDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errordialog.moc"
