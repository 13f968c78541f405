// Creating the two windows of the quiz, as the program and the window tests do it.
#include "startup.h"

#include "accessletterstyle.h"
#include "cantonpractice.h"
#include "designfont.h"
#include "emblems.h"
#include "mapcontroller.h"
#include "namequiz.h"
#include "progressreview.h"
#include "progresssource.h"
#include "progressstore.h"
#include "progresstransfer.h"
#include "quizreview.h"
#include "recording.h"
#include "schedulerfit.h"
#include "tarvo1.h"
#include "windowaccessible.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

bool windowsPrepared = false;
// The learner's store, the one object that opens it, lent to every room that writes or reads it.
std::unique_ptr<TProgressStore> progressStore;
QPointer<TProgressRecording> progressRecording;
// Its submenu is closed at the first paint, and filled after it.
QPointer<TCantonPractice> cantonPractice;

// Waits for the main window's first paint, then prepares both windows once the paint pass
// has ended and the program is idle. The window's own paint event opens the pass.
class TPreparationAfterFirstPaint : public QObject {
public:
    explicit TPreparationAfterFirstPaint(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                fTarvo1->PrepareForUse();
                fEmblems->PrepareFirstShowing();
                cantonPractice->PrepareForUse();
                // The learner's store is no part of the first showing.
                progressRecording->OpenStore();
                windowsPrepared = true;
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void CreateWindows()
{
    UseAccessLetterStyle();
    InstallWindowAccessible();
    // The windows' face as the application's, so that no control is laid out in another one
    // first and then again.
    QApplication::setFont(DesignFont(17));
    new TfTarvo1; // sets fTarvo1 before its creation handler runs
    fEmblems = new TfEmblems(fTarvo1);
    const TLearnCommands commands = fTarvo1->Commands();
    new TQuizReview(fTarvo1, commands); // owned by the main window
    progressStore = std::make_unique<TProgressStore>();
    // The store as the windows read it, only once a window asks for it.
    auto *progress = new TProgressSource(*progressStore, fTarvo1);
    new TProgressReview(fTarvo1, commands, progress);
    // Makes the map window only when it is first shown.
    new TMapController(fTarvo1, commands, progress);
    cantonPractice = new TCantonPractice(fTarvo1, commands);
    new TNameQuiz(fTarvo1, commands); // its field is hidden until a quiz of typed names
    // Made last, so that it hears of each answer after the other rooms: the readers, told by
    // it once the answer is stored, look once the answer's handling has run.
    progressRecording = new TProgressRecording(fTarvo1, commands, *progressStore);
    QObject::connect(progressRecording, &TProgressRecording::answerHandled, progress,
                     &TProgressSource::AnswerHandled);
    auto *fitting = new TSchedulerFitting(fTarvo1, commands, *progressStore);
    QObject::connect(fitting, &TSchedulerFitting::parametersChanged, progress,
                     &TProgressSource::ParametersChanged);
    new TProgressTransfer(fTarvo1, commands, *progressStore, progress);
    windowsPrepared = false;
}

void ShowMainWindow()
{
    new TPreparationAfterFirstPaint(fTarvo1);
    fTarvo1->show();
}

bool WindowsPrepared() { return windowsPrepared; }

void DestroyWindows()
{
    delete fTarvo1; // owns the picker and the map
    fTarvo1 = nullptr;
    progressStore.reset(); // after every room it was lent to
    fEmblems = nullptr;
}
