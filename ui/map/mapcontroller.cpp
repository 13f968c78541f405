// The controller of the map window: it follows the main window's questions and answers, keeps
// the last answer's mark while the map is closed, makes the map window when it is first shown,
// turns the map quiz's clicks and arrow keys into the commune chosen (in the neighbours quiz
// into the communes chosen), and between questions into the commune looked at, whose card it
// shows.
#include "mapcontroller.h"

#include "communecard.h"
#include "designlook.h"
#include "errordialog.h"
#include "keyboardplay.h"
#include "knowledgelayer.h"
#include "maptexts.h"
#include "mapview.h"
#include "mapwindow.h"
#include "progresssource.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>
#include <utility>

TMapController::TMapController(TfTarvo1 *main, const TLearnCommands &learnCommands,
                               TProgressSource *progressSource)
    : QObject(main), mainWindow(main), commands(learnCommands), progress(progressSource)
{
    connect(commands.Map, &QAction::triggered, this,
            [this](bool checked) { RunHandler([&] { mLearnMapClick(checked); }); });
    ConnectHandler(commands.MapQuiz, &QAction::triggered, this,
                   &TMapController::mLearnMapQuizClick);
    ConnectHandler(commands.NameQuiz, &QAction::triggered, this,
                   &TMapController::mLearnNameQuizClick);
    ConnectHandler(commands.NeighbourQuiz, &QAction::triggered, this,
                   &TMapController::mLearnNeighbourQuizClick);
    connect(main, &TfTarvo1::quizStarted, this, &TMapController::QuizStarted);
    connect(main, &TfTarvo1::questionAsked, this, &TMapController::QuestionAsked);
    connect(main, &TfTarvo1::answerJudged, this, &TMapController::AnswerJudged);
    connect(main, &TfTarvo1::quizFinished, this, &TMapController::QuizFinished);
    // While a map question waits the keys play it from the main window too, where they stay.
    mainWindowArrows = OnArrowKeys(
        main, [this](Qt::Key arrow) { RunHandler([&] { ArrowPressed(*ArrowDirection(arrow)); }); });
    mainWindowSpace = new QShortcut(QKeySequence(Qt::Key_Space), main);
    connect(mainWindowSpace, &QShortcut::activated, this, &TMapController::SpacePressed);
    connect(qApp, &QApplication::focusChanged, this, &TMapController::EnableMainWindowKeys);
    main->installEventFilter(this);
    FollowQuestion();
}

bool TMapController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mainWindow && event->type() == QEvent::KeyPress && ChoosingOnMap()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!key->isAutoRepeat())
                commands.Question->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The map quiz keeps its map: the command shows it again rather than closing it.
void TMapController::mLearnMapClick(bool checked)
{
    if (checked || mapQuizRuns)
        ShowWindow();
    else if (window)
        window->hide();
}

void TMapController::mLearnMapQuizClick() { StartOnMap(MapQuiz); }
void TMapController::mLearnNameQuizClick() { StartOnMap(NameQuiz); }
void TMapController::mLearnNeighbourQuizClick() { StartOnMap(NeighbourQuiz); }

void TMapController::StartOnMap(std::int32_t kind)
{
    ShowWindow();
    mainWindow->StartOnMap(kind, link->TownshipsOnMap());
}

void TMapController::ShowWindow()
{
    if (!window) {
        window = new TfMap(mainWindow);
        QAction *mapCommand = commands.Map;
        connect(window, &TfMap::closed, mapCommand,
                [mapCommand] { mapCommand->setChecked(false); });
        TMapView *view = window->View();
        link.emplace(mainWindow->Communes(), mainWindow->Cantons(), view->Map());
        mainWindow->MapRead(MapFactsOf(*link, mainWindow->Communes()));
        window->Card()->SetTables(*link, mainWindow->Communes(), mainWindow->Cantons());
        connect(window->Card(), &TCommuneCard::neighbourChosen, this,
                &TMapController::FollowNeighbour);
        knowledge = new TKnowledgeLayer(
            window, *link, mainWindow->EntryNames(), [this] { return progress->Cards(); },
            [this] { return progress->Parameters(); });
        connect(progress, &TProgressSource::changed, knowledge, &TKnowledgeLayer::Refresh);
        connect(view, &TMapView::communeClicked, this, &TMapController::CommuneClicked);
        connect(view, &TMapView::arrowPressed, this, &TMapController::ArrowPressed);
        connect(view, &TMapView::spacePressed, this, &TMapController::SpacePressed);
        view->SetTipText([this](std::int32_t commune) { return TipText(commune); });
        connect(window->NamesChoice(), &QCheckBox::toggled, this, [this](bool checked) {
            namesWanted = checked;
            ShowNames();
        });
        // The map quiz by the keyboard alone: arrows choose, Return asks and answers.
        PressOnReturnIn(window, commands.Question);
        ShowState();
        ShowCard();
        FrameQuiz();
    }
    window->show();
    window->raise();
    mainWindow->activateWindow(); // the quiz keeps the keyboard
    commands.Map->setChecked(true);
}

void TMapController::QuizStarted(std::int32_t kind)
{
    quizKind = kind;
    mapQuizRuns = RulesOf(kind).AskedOnMap;
    questionWaits = false;
    lastAnswer.reset();
    selected = -1;
    picked.clear();
    linked = -1;
    FollowQuestion();
    FrameQuiz();
    // A quiz on the map needs the map, also when "Feeler widderhuelen" starts one.
    if (RulesOf(kind).AskedOnMap)
        RunHandler([this] { ShowWindow(); });
}

void TMapController::QuestionAsked(std::int32_t kind, std::int32_t entry)
{
    // A quiz that mixes the kinds keeps the map from its first question on the map.
    quizKind = kind;
    mapQuizRuns = mapQuizRuns || RulesOf(kind).AskedOnMap;
    questionWaits = true;
    askedEntry = entry;
    lastAnswer.reset();
    selected = -1;
    picked.clear();
    linked = -1;
    QToolTip::hideText();
    FollowQuestion();
    // A question on the map is answered there, so it is never asked without it.
    if (RulesOf(kind).AskedOnMap)
        ShowWindow();
}

void TMapController::AnswerJudged(const TJudgedQuestion &judged)
{
    questionWaits = false;
    lastAnswer = judged;
    answeredRegion = selected;
    selected = -1;
    picked.clear();
    // The neighbours the map now marks are what the commune's card lists, once there is one.
    FollowQuestion();
}

void TMapController::QuizFinished() { mapQuizRuns = false; }

// Each quiz starts on the whole country, or on the canton it keeps to.
void TMapController::FrameQuiz()
{
    if (!window || quizKind <= 0)
        return;
    const std::string &canton = mainWindow->CantonKeptTo(quizKind);
    window->View()->FrameCanton(canton.empty() ? -1 : link->Map().CantonNamed(canton));
}

void TMapController::FollowQuestion()
{
    if (knowledge)
        knowledge->SetQuestionOnMap(ChoosingOnMap() || NamingOnMap());
    EnableMainWindowKeys();
    ShowState();
    ShowNames();
    ShowCard();
}

// The card tells the last answer, never a question's: empty while one waits.
void TMapController::ShowCard()
{
    if (!window)
        return;
    TCommuneCard *card = window->Card();
    if (questionWaits || !lastAnswer)
        card->Clear();
    else if (RulesOf(lastAnswer->Kind).AskedFrom == TAskedFrom::Cantons)
        card->ShowCanton(lastAnswer->Entry);
    else
        card->ShowTownship(lastAnswer->Entry);
}

// The names are off, and cannot be turned on, while a question waits: they would answer it.
// The choice comes back with the answer.
void TMapController::ShowNames()
{
    if (!window)
        return;
    QCheckBox *choice = window->NamesChoice();
    const QSignalBlocker quiet(choice);
    choice->setEnabled(LookingAround());
    choice->setChecked(namesWanted && LookingAround());
    window->View()->SetNamesShown(choice->isChecked());
}

// The menu bar, once it has the keys, moves between its menus by them. While a neighbours
// question waits Space chooses on the map, and Return alone presses "Äntwert".
void TMapController::EnableMainWindowKeys()
{
    const bool enabled = ChoosingOnMap() && !qobject_cast<QMenuBar *>(QApplication::focusWidget());
    for (QShortcut *arrow : std::as_const(mainWindowArrows))
        arrow->setEnabled(enabled);
    mainWindowSpace->setEnabled(enabled && PickingOnMap());
}

bool TMapController::ChoosingOnMap() const
{
    if (!questionWaits)
        return false;
    const TAnsweredBy answeredBy = RulesOf(quizKind).AnsweredBy;
    return answeredBy == TAnsweredBy::Map || answeredBy == TAnsweredBy::MapSet;
}

// Choosing any number of communes, in the neighbours quiz.
bool TMapController::PickingOnMap() const
{
    return questionWaits && RulesOf(quizKind).AnsweredBy == TAnsweredBy::MapSet;
}

bool TMapController::NamingOnMap() const
{
    return questionWaits && RulesOf(quizKind).AnsweredBy == TAnsweredBy::TypedName;
}

// Looking at communes while another question waits would give its answer away.
bool TMapController::LookingAround() const { return !questionWaits; }

void TMapController::CommuneClicked(std::int32_t commune)
{
    if (PickingOnMap()) {
        selected = commune;
        Toggle(commune);
    } else if (ChoosingOnMap())
        Select(commune, TChosenBy::Click);
    else if (LookingAround())
        LookAt(commune);
}

void TMapController::ArrowPressed(TMapDirection direction)
{
    if (!ChoosingOnMap() && !LookingAround())
        return;
    const TCommuneMap &map = link->Map();
    const std::int32_t next = selected < 0 ? map.NearestCommune(map.Bounds().center())
                                           : map.NextCommune(selected, direction);
    if (next < 0)
        return;
    if (PickingOnMap()) {
        selected = next;
        ShowState();
    } else if (ChoosingOnMap()) {
        Select(next, TChosenBy::Keys);
    } else {
        LookAt(next);
        window->View()->ShowTip(next); // what pointing at it shows
    }
}

void TMapController::SpacePressed()
{
    if (PickingOnMap())
        Toggle(selected);
}

// A commune chosen for the neighbours question is chosen no longer, and one not chosen is; the
// main window hears the whole choice. The commune asked is no neighbour of its own to choose.
void TMapController::Toggle(std::int32_t commune)
{
    if (commune >= 0 && commune != link->RegionOf(askedEntry)) {
        const auto found = std::find(picked.begin(), picked.end(), commune);
        if (found == picked.end())
            picked.push_back(commune);
        else
            picked.erase(found);
    }
    std::vector<std::string> names;
    for (const std::int32_t region : picked)
        names.push_back(link->Map().Communes()[static_cast<std::size_t>(region)].Name);
    mainWindow->ChooseCommunes(names);
    ShowState();
}

// The commune looked at is the selection a screen reader hears, with its facts; no mark. The
// card tells everything about it.
void TMapController::LookAt(std::int32_t commune)
{
    selected = commune;
    window->View()->SetSelected(commune);
    if (commune < 0)
        window->Card()->Clear();
    else
        window->Card()->ShowCommune(commune);
    if (std::exchange(linked, -1) >= 0)
        ShowState();
}

// A neighbour's link on the card looks at it, outlined so that the eyes find it on the map.
void TMapController::FollowNeighbour(std::int32_t commune)
{
    if (!LookingAround())
        return;
    LookAt(commune);
    linked = commune;
    ShowState();
}

void TMapController::Select(std::int32_t commune, TChosenBy chosenBy)
{
    selected = commune;
    const TCommuneMap &map = window->View()->Map();
    mainWindow->ChooseCommune(commune < 0 ? std::string()
                                          : map.Communes()[static_cast<std::size_t>(commune)].Name,
                              chosenBy);
    ShowState();
}

// Puts the answer's mark, or the map quiz's selection, onto the map and into its description.
void TMapController::ShowState()
{
    if (!window)
        return;
    TMapView *view = window->View();
    const TMapShowing showing =
        lastAnswer       ? AnswerShowing(*lastAnswer, answeredRegion, *link)
        : PickingOnMap() ? PickingShowing(link->RegionOf(askedEntry), picked, selected, view->Map())
        : ChoosingOnMap() ? SelectionShowing(selected, view->Map())
        : NamingOnMap()   ? AskedShowing(link->RegionOf(askedEntry))
                          : TMapShowing();
    TMapMarks marks = showing.Marks;
    if (linked >= 0)
        marks.Outlined = linked;
    view->SetMarks(marks);
    view->SetSelected(selected);
    view->setAccessibleDescription(Text(showing.Description));
}

// Nothing while a question waits: the map must never give the answer away.
QString TMapController::TipText(std::int32_t commune) const
{
    if (questionWaits)
        return QString();
    const std::int32_t township = link->TownshipOf(commune);
    const TMapRegion &region = link->Map().Communes()[static_cast<std::size_t>(commune)];
    const QString facts =
        township < 0 ? Text(MapCommuneFacts(region.Name, region.Canton))
                     : Text(CommuneFacts(mainWindow->Communes()[static_cast<std::size_t>(township)],
                                         GroupSeparator()));
    const QString remembered = knowledge->TipLines(commune);
    return remembered.isEmpty() ? facts : facts + QLatin1Char('\n') + remembered;
}
