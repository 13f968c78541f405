// Preloaded into a Qt Widgets program (LD_PRELOAD), reports on its first window without any
// change to the program: the time from the spawn to the end of the window's first paint, the
// peak memory then, grabs of that paint, and timed presses of a button that opens a window.
//
// Set in the environment:
//   VALDORA_BENCH_SPAWN_US  the starting shell's clock in microseconds (bash's EPOCHREALTIME)
//   VALDORA_PROBE_GRAB      a folder for first-paint.png and settled.png (after idle time)
//   VALDORA_PROBE_PREPARE   object names of actions or buttons to use first, in order
//   VALDORA_PROBE_PRESS     object name of the button whose presses are timed, each from the
//                           press to the end of the first paint of the window it opens
//   VALDORA_PROBE_PRESSES   how many presses (default 5)
//   VALDORA_PROBE_TIMEOUT_S seconds after which the probe gives up and ends the program with
//                           exit code 124, as timeout(1) does (for a program waiting in a dialog)
// Each press also reports the minor page faults from the press to the end of that paint.
// The probe prints one line of "name=value" figures and ends the program: at once after the
// first paint when it has nothing to grab or press, so that an instruction count of the whole
// process is that of its start-up, and otherwise normally. Presses start once
// the program has had idle time after its first paint, as a person's first press would.
#include "processfigures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Idle time between the first paint and the first press, and before the settled grab.
constexpr int SettleMilliseconds = 200;
constexpr int DefaultPresses = 5;

QString Setting(const char *name) { return qEnvironmentVariable(name); }

class TWindowProbe : public QObject {
public:
    explicit TWindowProbe(QObject *application) : QObject(application)
    {
        application->installEventFilter(this);
        bool valid = false;
        const int seconds = Setting("VALDORA_PROBE_TIMEOUT_S").toInt(&valid);
        // Started from the event loop, since the application has none yet.
        if (valid && seconds > 0)
            QMetaObject::invokeMethod(
                this,
                [this, seconds] {
                    QTimer::singleShot(seconds * 1000, this, [] {
                        std::fprintf(stderr, "probe: gave up waiting\n");
                        std::_Exit(124);
                    });
                },
                Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A window's own paint event comes before its children's, so the report is queued
            // behind the whole paint pass.
            if (widget->isWindow() && !mainWindow) {
                mainWindow = widget;
                QMetaObject::invokeMethod(this, &TWindowProbe::FirstPaintEnded,
                                          Qt::QueuedConnection);
            } else if (widget->isWindow() && widget != mainWindow && !openedWindow &&
                       pressClock.isValid()) {
                openedWindow = widget;
                QMetaObject::invokeMethod(this, &TWindowProbe::OpenedWindowPainted,
                                          Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void FirstPaintEnded()
    {
        if (const std::optional<std::int64_t> spawn = SpawnMicroseconds())
            figures += QStringLiteral(" startup_ms=%1").arg(MillisecondsSince(*spawn), 0, 'f', 3);
        figures += QStringLiteral(" peak_kib=%1").arg(PeakResidentKiB());
        // With nothing more to do, the process ends here, so that an instruction count of the
        // whole run is that of the start-up alone.
        if (Setting("VALDORA_PROBE_GRAB").isEmpty() && Setting("VALDORA_PROBE_PRESS").isEmpty()) {
            PrintFigures();
            std::_Exit(EXIT_SUCCESS);
        }
        Grab(QStringLiteral("first-paint.png"));
        QTimer::singleShot(SettleMilliseconds, this, &TWindowProbe::Settled);
    }

    void Settled()
    {
        Grab(QStringLiteral("settled.png"));
        const QString pressed = Setting("VALDORA_PROBE_PRESS");
        if (pressed.isEmpty())
            return Finish();
        if (!ActivateMainWindow() || !Prepare())
            return Fail();
        pressButton = mainWindow->findChild<QAbstractButton *>(pressed);
        if (!pressButton) {
            std::fprintf(stderr, "probe: no button %s\n", qPrintable(pressed));
            return Fail();
        }
        bool valid = false;
        pressesLeft = Setting("VALDORA_PROBE_PRESSES").toInt(&valid);
        if (!valid || pressesLeft < 1)
            pressesLeft = DefaultPresses;
        // What the steps changed is painted before the first press, as a person would see it.
        QTimer::singleShot(SettleMilliseconds, this, &TWindowProbe::Press);
    }

    // The press opens a modal window, whose loop runs until the probe closes it again.
    void Press()
    {
        // The window is active whenever a person presses its button; opening the modal window
        // deactivates it.
        if (!ActivateMainWindow())
            return Fail();
        const int press = ++pressesMade;
        openedWindow = nullptr;
        pressFaults = MinorPageFaults();
        pressClock.start();
        pressButton->click();
        pressClock.invalidate();
        if (pressesPainted < press) {
            std::fprintf(stderr, "probe: press %d opened no window\n", press);
            return Fail();
        }
        // Each press comes after the same idle time, so that no press finds the caches warmer
        // than the first one does.
        if (--pressesLeft > 0)
            QTimer::singleShot(SettleMilliseconds, this, &TWindowProbe::Press);
        else
            Finish();
    }

    void OpenedWindowPainted()
    {
        ++pressesPainted;
        const double milliseconds = static_cast<double>(pressClock.nsecsElapsed()) / 1e6;
        pressFigures += QStringLiteral(" press%1_ms=%2 press%1_faults=%3")
                            .arg(pressesMade)
                            .arg(milliseconds, 0, 'f', 3)
                            .arg(MinorPageFaults() - pressFaults);
        if (openedWindow)
            openedWindow->close();
    }

    // The quiz hands data to its picker when its window is first activated.
    bool ActivateMainWindow()
    {
        mainWindow->activateWindow();
        const QDeadlineTimer deadline(5000);
        while (QApplication::activeWindow() != mainWindow && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() == mainWindow)
            return true;
        std::fprintf(stderr, "probe: the window never became active\n");
        return false;
    }

    bool Prepare()
    {
        for (const QString &name :
             Setting("VALDORA_PROBE_PREPARE").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (auto *action = mainWindow->findChild<QAction *>(name))
                action->trigger();
            else if (auto *button = mainWindow->findChild<QAbstractButton *>(name))
                button->click();
            else {
                std::fprintf(stderr, "probe: no action or button %s\n", qPrintable(name));
                return false;
            }
        }
        return true;
    }

    void Grab(const QString &fileName) const
    {
        const QString folder = Setting("VALDORA_PROBE_GRAB");
        if (folder.isEmpty())
            return;
        const QString path = QDir(folder).filePath(fileName);
        const QImage grab = mainWindow->screen()->grabWindow(mainWindow->winId()).toImage();
        if (!grab.save(path, "PNG"))
            std::fprintf(stderr, "probe: cannot write %s\n", qPrintable(path));
    }

    void PrintFigures() const
    {
        std::printf("%s\n", qPrintable((figures + pressFigures).trimmed()));
        std::fflush(stdout);
    }

    void Finish()
    {
        PrintFigures();
        QCoreApplication::exit(EXIT_SUCCESS);
    }

    static void Fail() { QCoreApplication::exit(EXIT_FAILURE); }

    QPointer<QWidget> mainWindow;
    QPointer<QWidget> openedWindow;
    QPointer<QAbstractButton> pressButton;
    QElapsedTimer pressClock;
    long pressFaults = 0;
    QString figures;
    QString pressFigures;
    int pressesMade = 0;
    int pressesPainted = 0;
    int pressesLeft = 0;
};

void InstallProbe() { new TWindowProbe(QCoreApplication::instance()); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
