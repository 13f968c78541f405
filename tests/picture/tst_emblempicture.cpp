// Tests of finding a canton's picture: what may be opened, and that a path never leads out of
// the picture folder, both where the kernel resolves paths beneath a folder and where it
// cannot.
#include "apperror.h"
#include "emblempicture.h"
#include "jpegwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// As an older kernel, or a sandbox that forbids it, answers openat2.
bool ForbidOpenat2() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// What loading the canton's picture gives: its size, or the error's message.
QByteArray Outcome(const QByteArray &canton) {
    try {
        const TDecodedPicture picture = LoadEmblemPicture(canton.toStdString());
        return QByteArray::number(picture.NaturalSize.width()) + "x" +
               QByteArray::number(picture.NaturalSize.height());
    } catch (const AppError &error) {
        return error.what();
    }
}

// The outcome in a child process, so that the child alone loses openat2.
QByteArray OutcomeInChild(const QByteArray &canton, bool withoutOpenat2) {
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray outcome =
            !withoutOpenat2 || ForbidOpenat2() ? Outcome(canton) : QByteArray("no filter");
        _exit(write(channel[1], outcome.constData(), size_t(outcome.size())) < 0);
    }
    close(channel[1]);
    char outcome[300] = {};
    const ssize_t size = read(channel[0], outcome, sizeof outcome - 1);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return size > 0 ? QByteArray(outcome) : QByteArray("no outcome");
}

} // namespace

class TestEmblemPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnlyRegularFilesInTheFolder_data();
    void opensOnlyRegularFilesInTheFolder();

private:
    QTemporaryDir root; // holds the quiz folder and a picture outside it
};

void TestEmblemPicture::initTestCase() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray jpeg = EncodeJpeg(picture, TJpegKind::Baseline);
    QDir folder(root.path());
    QVERIFY(folder.mkpath(QStringLiteral("quiz/Wopen/sub")));
    for (const char *name : {"outside.jpg", "quiz/Wopen/Dikrech.jpg"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    }
    QVERIFY(QDir::setCurrent(folder.filePath(QStringLiteral("quiz"))));
    QVERIFY(QFile::link(QStringLiteral("Dikrech.jpg"), QStringLiteral("Wopen/Inner.jpg")));
    QVERIFY(QFile::link(QStringLiteral("../../outside.jpg"), QStringLiteral("Wopen/Outer.jpg")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside.jpg")),
                        QStringLiteral("Wopen/Absolute.jpg")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("Wopen/Zero.jpg")));
    QCOMPARE(mkfifo("Wopen/Fifo.jpg", 0600), 0);
}

void TestEmblemPicture::opensOnlyRegularFilesInTheFolder_data() {
    QTest::addColumn<QByteArray>("canton");
    QTest::addColumn<bool>("withoutOpenat2");
    QTest::addColumn<QByteArray>("outcome");
    const std::pair<const char *, const char *> cases[] = {
        {"Dikrech", "40x30"},
        {"Inner", "40x30"}, // a link within the folder
        {"sub/../Dikrech", "40x30"},
        {"sub\\..\\Dikrech", "40x30"},
        {"../../outside", "Unable to open file \"./Wopen/../../outside.jpg\""},
        {"Outer", "Unable to open file \"./Wopen/Outer.jpg\""},
        {"Absolute", "Unable to open file \"./Wopen/Absolute.jpg\""},
        {"Zero", "Unable to open file \"./Wopen/Zero.jpg\""},
        {"Fifo", "Unable to open file \"./Wopen/Fifo.jpg\""},
        {"sub", "Unable to open file \"./Wopen/sub.jpg\""},
        {"Missing", "Unable to open file \"./Wopen/Missing.jpg\""},
    };
    for (const bool withoutOpenat2 : {false, true})
        for (const auto &[canton, outcome] : cases)
            QTest::addRow("%s%s", canton, withoutOpenat2 ? ", without openat2" : "")
                << QByteArray(canton) << withoutOpenat2 << QByteArray(outcome);
}

void TestEmblemPicture::opensOnlyRegularFilesInTheFolder() {
    QFETCH(QByteArray, canton);
    QFETCH(bool, withoutOpenat2);
    QFETCH(QByteArray, outcome);
    QCOMPARE(OutcomeInChild(canton, withoutOpenat2), outcome);
}

QTEST_APPLESS_MAIN(TestEmblemPicture)
#include "tst_emblempicture.moc"
