// Serves the command "Fortschrëtt" of the menu "Léieren": enabled while there is a store, it
// shows the progress window, which follows every answer recorded while it is open.
#include "progressreview.h"

#include "clock.h"
#include "errordialog.h"
#include "progress.h"
#include "progresssource.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "tarvo1.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QTimer>

namespace {

const QString NoStoreTip =
    QStringLiteral("Fir de Fortschrëtt ze gesinn: „Léieren“ → „Fortschrëtt notéieren“ uschalten.");

} // namespace

TProgressReview::TProgressReview(TfTarvo1 *main, const TLearnCommands &commands,
                                 TProgressSource *progressSource)
    : QObject(main), mainWindow(main), command(commands.Progress), source(progressSource)
{
    ConnectHandler(command, &QAction::triggered, this, &TProgressReview::mLearnProgressClick);
    connect(source, &TProgressSource::changed, this, [this] {
        RunHandler([this] {
            ShowCommandState();
            if (window && window->isVisible())
                ShowFigures();
        });
    });
    // Looked at whenever the menu opens: recording may have made the store since.
    for (QObject *holder : command->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder)) {
            menu->setToolTipsVisible(true);
            connect(menu, &QMenu::aboutToShow, this, &TProgressReview::ShowCommandState);
        }
    }
    // A look at the folder, no more, once the event loop runs.
    QTimer::singleShot(0, this, &TProgressReview::ShowCommandState);
}

void TProgressReview::ShowCommandState()
{
    const bool storeExists = source->StoreExists();
    command->setEnabled(storeExists);
    command->setToolTip(storeExists ? QString() : NoStoreTip);
}

void TProgressReview::mLearnProgressClick()
{
    if (!window) {
        window = new TfProgress(mainWindow);
        connect(window, &TfProgress::refreshDue, this, [this] {
            source->ReadAfresh();
            ShowFigures();
        });
    }
    // Shown by the command, with what another instance may have recorded since.
    source->ReadAfresh();
    ShowFigures();
    window->ShowInFront();
}

void TProgressReview::ShowFigures()
{
    const std::vector<TProgressKind> kinds = Kinds();
    const std::optional<TProgressFigures> figures = source->Figures(kinds);
    const std::optional<TStudyFigures> study = figures ? source->Study(kinds) : std::nullopt;
    if (study) {
        window->ShowFigures(*figures);
        window->ShowStudy(*study, QDateTime::fromMSecsSinceEpoch(TClock::Now()).date());
    } else if (source->StoreExists())
        window->ShowUnreadable(source->StorePath());
    else
        window->ShowWithoutStore();
}

// Every kind there is, with as many items as the data holds of what it asks.
std::vector<TProgressKind> TProgressReview::Kinds() const
{
    std::vector<TProgressKind> kinds;
    for (std::int32_t kind = 1; kind <= static_cast<std::int32_t>(QuizTitles.size()); ++kind) {
        const bool asksCommunes = RulesOf(kind).AskedFrom == TAskedFrom::Communes;
        kinds.push_back({kind, asksCommunes
                                   ? static_cast<std::int32_t>(mainWindow->Communes().size())
                                   : static_cast<std::int32_t>(CantonCount)});
    }
    return kinds;
}
