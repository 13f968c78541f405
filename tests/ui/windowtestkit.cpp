// Helpers for window tests: a quiz folder to start in, real clicks on menus and lists,
// and modal dialogs answered from a timer.
#include "windowtestkit.h"

#include "jpegwriter.h"
#include "quizrules.h"
#include "startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

TQuizFolder::TQuizFolder() : previousDirectory(QDir::currentPath())
{
    QDir(folder.path()).mkdir(QStringLiteral("Wopen"));
    QDir::setCurrent(folder.path());
}

TQuizFolder::~TQuizFolder() { QDir::setCurrent(previousDirectory); }

void TQuizFolder::WriteFile(const QString &relativePath, const QByteArray &content) const
{
    QFile file(folder.filePath(relativePath));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    file.write(content);
}

void TQuizFolder::WriteData(const QByteArray &content) const
{
    WriteFile(QStringLiteral("Gemengen.txt"), content);
}

void TQuizFolder::WritePictures(const QStringList &cantonNames) const
{
    for (int index = 0; index < cantonNames.size(); ++index) {
        QImage picture(40 + index, 30, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(index * 30, 255, 255));
        const QString path =
            folder.filePath(QStringLiteral("Wopen/") + cantonNames[index] + QStringLiteral(".jpg"));
        QVERIFY2(picture.save(path, "JPEG"), qPrintable(path));
    }
}

QByteArray ShippedData()
{
    QFile shipped(QStringLiteral(SOURCE_DIR "/runtime/Gemengen.txt"));
    return shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
}

void StartQuizIn(TQuizFolder &folder, const QByteArray &data)
{
    // The windows look for the learner's store; a test that sets no data folder of its own
    // gets one that holds none, never the real home's.
    if (!qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.Path() + QStringLiteral("/data-home")));
    folder.WriteData(data);
    folder.WritePictures(CantonList());
    CreateWindows();
    ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QTRY_VERIFY(WindowsPrepared());
}

void EndQuiz()
{
    CancelPendingDialogAnswers();
    DestroyWindows();
}

QByteArray JpegClaiming(int width, int height)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return Declaring(EncodeJpeg(picture, TJpegKind::Baseline), width, height);
}

QStringList CantonList()
{
    return {QStringLiteral("Dikrech"),       QStringLiteral("Esch-Uelzecht"),
            QStringLiteral("Gréiwemaacher"), QStringLiteral("Iechternach"),
            QStringLiteral("Kapellen"),      QStringLiteral("Klierf"),
            QStringLiteral("Lëtzebuerg"),    QStringLiteral("Miersch"),
            QStringLiteral("Réiden"),        QStringLiteral("Réimech"),
            QStringLiteral("Veianen"),       QStringLiteral("Wolz")};
}

QByteArray DataLine(const QString &name, const QString &canton, int inhabitants, char ward)
{
    const QString line = name.leftJustified(20) + canton.leftJustified(15) +
                         QString::number(inhabitants).rightJustified(6) + QLatin1Char(ward);
    return line.toUtf8() + '\n';
}

QByteArray SampleData()
{
    static const char wards[] = "NSOOSNZZNONN";
    QByteArray data = "# Sample communes for the window tests\n";
    const QStringList cantons = CantonList();
    for (int index = 0; index < cantons.size(); ++index)
        for (int commune = 1; commune <= 3; ++commune)
            data += DataLine(cantons[index] + QString::number(commune), cantons[index],
                             1000 * (index + 1) + commune, wards[index]);
    return data;
}

namespace {
std::vector<QPointer<QTimer>> pendingAnswers;
}

void CancelPendingDialogAnswers()
{
    for (const QPointer<QTimer> &timer : pendingAnswers)
        delete timer.data();
    pendingAnswers.clear();
}

void OnNextModalDialog(const std::function<void(QWidget *)> &action, const char *className)
{
    auto *timer = new QTimer;
    pendingAnswers.emplace_back(timer);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, deadline, className] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible() && dialog->inherits(className)) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        } else if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

TSeenDialog ReadMessageBox(QWidget *dialog)
{
    TSeenDialog seen;
    seen.seen = true;
    seen.objectName = dialog->objectName();
    seen.title = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.textFormat = box->textFormat();
    }
    return seen;
}

std::shared_ptr<TSeenDialog> AnswerNextMessageBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<TSeenDialog>();
    OnNextModalDialog(
        [seen, button](QWidget *dialog) {
            *seen = ReadMessageBox(dialog);
            QTest::mouseClick(qobject_cast<QMessageBox *>(dialog)->button(button), Qt::LeftButton);
        },
        "QMessageBox");
    return seen;
}

void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Whether the label shows all of its text within its own room, wrapped where it wraps.
bool ShowsAllOf(const QLabel *label)
{
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) |
                      (label->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
    return room.contains(label->fontMetrics().boundingRect(room, flags, label->text()));
}

void ChooseMenu(QWidget *window, const char *menuName, const char *actionName)
{
    auto *menuBar = window->findChild<QMenuBar *>(QStringLiteral("mMenu"));
    auto *menu = window->findChild<QMenu *>(QString::fromLatin1(menuName));
    auto *action = window->findChild<QAction *>(QString::fromLatin1(actionName));
    QVERIFY(menuBar && menu && action);
    QTest::mouseClick(menuBar, Qt::LeftButton, {},
                      menuBar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

QAction *CantonChoice(int index)
{
    return fTarvo1->findChild<QAction *>(QStringLiteral("mLearnCanton%1").arg(index));
}

// A click on the submenu's entry opens it, as it does for a user.
void ChooseInLearnSubmenu(const char *submenuName, QAction *command)
{
    auto *menuBar = fTarvo1->findChild<QMenuBar *>(QStringLiteral("mMenu"));
    auto *learn = fTarvo1->findChild<QMenu *>(QStringLiteral("mLearn"));
    auto *submenu = fTarvo1->findChild<QMenu *>(QString::fromLatin1(submenuName));
    QVERIFY(menuBar && learn && submenu && command);
    QTest::mouseClick(menuBar, Qt::LeftButton, {},
                      menuBar->actionGeometry(learn->menuAction()).center());
    QTRY_VERIFY(learn->isVisible());
    QTest::mouseClick(learn, Qt::LeftButton, {},
                      learn->actionGeometry(submenu->menuAction()).center());
    QTRY_VERIFY(submenu->isVisible());
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(command).center());
    QTRY_VERIFY(!learn->isVisible());
}

void ChooseCanton(int index)
{
    ChooseInLearnSubmenu("mLearnCanton", CantonChoice(index));
    QVERIFY(CantonChoice(index)->isChecked());
}

void ChooseComboItem(QComboBox *combo, int index)
{
    Click(combo);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The open list ignores a click that follows its opening too closely, as a user's
    // double click would; so the item is chosen with the keys, as a user may do too.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

QString WithoutAccessLetter(const QString &caption)
{
    static const QRegularExpression marker(QStringLiteral("&(.)"));
    return QString(caption).replace(marker, QStringLiteral("\\1"));
}

QStringList ScoreColumn()
{
    QStringList cells;
    auto *grid = MainControl<QTableWidget>("sgEval");
    for (int row = 0; row < 4; ++row)
        cells << grid->item(row, 1)->text();
    return cells;
}

QStringList ExpectedScore(int asked, int right)
{
    const auto cell = [](int value, const char *suffix) {
        return QString::fromStdString(ScoreCell(value, suffix));
    };
    return {cell(asked, ""), cell(right, ""), cell(asked - right, ""),
            cell(ScorePercentage(right, asked), "%")};
}

std::int32_t EntryNamed(const QString &name)
{
    const TTownships &communes = fTarvo1->Communes();
    const auto found = std::find_if(communes.begin(), communes.end(), [&](const TTownship &t) {
        return QString::fromStdString(t.Name) == name;
    });
    return found == communes.end() ? -1 : std::int32_t(found - communes.begin());
}
