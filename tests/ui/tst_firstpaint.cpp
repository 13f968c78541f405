// The shipped program's first paint, pixel for pixel as in the committed grab: start-up work
// may move or be deferred, but no pixel of what a person first sees may change, then or once
// the program has had idle time.
//
// Needs what the grab was taken with: Qt's offscreen platform plugin (qt6-qpa-plugins) and the
// fonts that scripts/setup installs (fonts-liberation2, fonts-inconsolata). The program runs
// from the build's run folder with bench's window probe preloaded, which grabs the window.
// After an intended change of the main window's look, the test names the picture it saved;
// check it and copy it over the grab.
#include "pixelgrab.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char ReferenceGrab[] = SOURCE_DIR "/tests/ui/mainwindow-firstpaint.png";

// The settings that change how Qt draws, left out so that only the program decides.
const char *const DrawingSettings[] = {"QT_SCALE_FACTOR",
                                       "QT_SCREEN_SCALE_FACTORS",
                                       "QT_ENABLE_HIGHDPI_SCALING",
                                       "QT_FONT_DPI",
                                       "QT_STYLE_OVERRIDE",
                                       "QT_QPA_PLATFORMTHEME",
                                       "QT_QPA_FONTDIR",
                                       "LD_PRELOAD"};

QProcessEnvironment ProgramEnvironment(const QString &grabFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *setting : DrawingSettings)
        environment.remove(QString::fromLatin1(setting));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(WINDOW_PROBE));
    environment.insert(QStringLiteral("VALDORA_PROBE_GRAB"), grabFolder);
    // In the sanitizer build the probe is loaded before the sanitizer's runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}

} // namespace

class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstPaintMatchesGrab_data();
    void firstPaintMatchesGrab();

private:
    QTemporaryDir grabFolder;
};

void TestFirstPaint::initTestCase()
{
    const QString missingFont = MissingGrabFont();
    QVERIFY2(missingFont.isEmpty(), qPrintable(missingFont));
    QVERIFY(grabFolder.isValid());

    QProcess program;
    program.setWorkingDirectory(QStringLiteral(RUN_DIR));
    program.setProcessEnvironment(ProgramEnvironment(grabFolder.path()));
    program.start(QStringLiteral(PROGRAM), {});
    QVERIFY2(program.waitForFinished(60000), "the program did not end after its first paint");
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
}

void TestFirstPaint::firstPaintMatchesGrab_data()
{
    QTest::addColumn<QString>("grab");
    QTest::newRow("first paint") << QStringLiteral("first-paint.png");
    QTest::newRow("after idle time") << QStringLiteral("settled.png");
}

void TestFirstPaint::firstPaintMatchesGrab()
{
    QFETCH(QString, grab);
    const QImage expected =
        QImage(QString::fromLatin1(ReferenceGrab)).convertToFormat(QImage::Format_ARGB32);
    const QString actualPath = QDir(grabFolder.path()).filePath(grab);
    const QImage actual = QImage(actualPath).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!actual.isNull(), qPrintable(actualPath + QStringLiteral(" was not written")));
    const QString differences = expected.isNull()
                                    ? QStringLiteral("no grab in ") + QLatin1String(ReferenceGrab)
                                    : PixelDifferences(actual, expected);
    if (!differences.isEmpty()) {
        const QString kept = QDir::current().filePath(QStringLiteral("actual-") + grab);
        QFile::remove(kept);
        QFile::copy(actualPath, kept);
        QFAIL(qPrintable(differences + QStringLiteral("; the program's paint is in ") + kept));
    }
}

QTEST_MAIN(TestFirstPaint)

#include "tst_firstpaint.moc"
