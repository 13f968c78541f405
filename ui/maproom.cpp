// The map beside the quiz: it follows the main window's questions and answers, keeps the last
// answer's mark while the map is closed, makes the map window when it is first shown, and
// turns the map quiz's clicks and arrow keys into the commune chosen.
#include "maproom.h"

#include "errordialog.h"
#include "keyboardplay.h"
#include "maptexts.h"
#include "mapview.h"
#include "mapwindow.h"
#include "quizrules.h"
#include "tarvo1.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

// Joins the main window's quiz signals and the map view's input through four shared values:
// quizKind, questionWaits, lastAnswer and selected. The handlers that change them then call
// ShowState, which works out all marks afresh from them instead of patching the old ones. An
// answer and a selection are never held together, since asking clears the first and judging the
// second. A choice flows the other way, from a click or arrow through Select to the main window,
// by name.
TMapRoom::TMapRoom(TfTarvo1 *main, const TLearnCommands &commands)
    : QObject(main), mainWindow(main), mapCommand(commands.Map), questionButton(commands.Question)
{
    // A click emits triggered but setChecked does not, so ShowWindow and the closed handler can
    // set the check mark without coming back here.
    connect(mapCommand, &QAction::triggered, this,
            [this](bool checked) { RunHandler([&] { mLearnMapClick(checked); }); });
    ConnectHandler(commands.MapQuiz, &QAction::triggered, this, &TMapRoom::mLearnMapQuizClick);
    connect(main, &TfTarvo1::quizStarted, this, &TMapRoom::QuizStarted);
    connect(main, &TfTarvo1::questionAsked, this, &TMapRoom::QuestionAsked);
    connect(main, &TfTarvo1::answerJudged, this, &TMapRoom::AnswerJudged);
}

void TMapRoom::mLearnMapClick(bool checked)
{
    if (checked)
        ShowWindow();
    else if (window)
        window->hide();
}

void TMapRoom::mLearnMapQuizClick()
{
    // Comes first because the map is read from the window's view, and the window may not exist
    // yet.
    ShowWindow();
    const TCommuneMap &map = window->View()->Map();
    const TTownships &communes = mainWindow->Communes();
    std::vector<std::int32_t> onTheMap;
    // The quiz gets indices into the main window's list, not the map's; the two are matched by
    // name. If the map has communes 0 and 2 but not 1, the list is {0, 2}, and 1 cannot be asked.
    for (std::size_t index = 0; index < communes.size(); ++index) {
        if (map.CommuneNamed(communes[index].Name) >= 0)
            onTheMap.push_back(static_cast<std::int32_t>(index));
    }
    mainWindow->StartMapQuiz(onTheMap);
}

void TMapRoom::ShowWindow()
{
    if (!window) {
        window = new TfMap(mainWindow);
        connect(window, &TfMap::closed, mapCommand, [this] { mapCommand->setChecked(false); });
        TMapView *view = window->View();
        connect(view, &TMapView::communeClicked, this, &TMapRoom::CommuneClicked);
        connect(view, &TMapView::arrowPressed, this, &TMapRoom::ArrowPressed);
        view->SetTipText([this](std::int32_t commune) { return TipText(commune); });
        // The map quiz by the keyboard alone: arrows choose, Return asks and answers.
        PressOnReturnIn(window, questionButton);
        // Catches up with an answer judged before the window existed, when ShowState returned
        // early.
        ShowState();
    }
    window->show();
    window->raise();
    mainWindow->activateWindow(); // the quiz keeps the keyboard
    mapCommand->setChecked(true);
}

void TMapRoom::QuizStarted(std::int32_t kind)
{
    quizKind = kind;
    questionWaits = false;
    lastAnswer.reset();
    selected = -1;
    ShowState();
    // A map quiz needs the map, also when "Feeler widderhuelen" starts one.
    if (kind == MapQuiz)
        RunHandler([this] { ShowWindow(); });
}

void TMapRoom::QuestionAsked(std::int32_t kind)
{
    quizKind = kind;
    questionWaits = true;
    lastAnswer.reset();
    selected = -1;
    // TipText only refuses new tips; one already on the screen would go on naming its commune.
    QToolTip::hideText();
    ShowState();
}

void TMapRoom::AnswerJudged(const TJudgedQuestion &judged)
{
    questionWaits = false;
    lastAnswer = judged;
    selected = -1;
    ShowState();
}

bool TMapRoom::ChoosingOnMap() const { return questionWaits && quizKind == MapQuiz; }

void TMapRoom::CommuneClicked(std::int32_t commune)
{
    // A negative number, for a click beside the communes, is passed on too and clears the choice.
    if (ChoosingOnMap())
        Select(commune);
}

void TMapRoom::ArrowPressed(TMapDirection direction)
{
    if (!ChoosingOnMap())
        return;
    const TCommuneMap &map = window->View()->Map();
    // The first arrow only picks the commune nearest the map's centre, whatever its direction;
    // later ones move on from the selection. With no commune that way the selection stays.
    const std::int32_t next = selected < 0 ? map.NearestCommune(map.Bounds().center())
                                           : map.NextCommune(selected, direction);
    if (next >= 0)
        Select(next);
}

void TMapRoom::Select(std::int32_t commune)
{
    selected = commune;
    const TCommuneMap &map = window->View()->Map();
    mainWindow->ChooseCommune(commune < 0 ? std::string()
                                          : map.Communes()[static_cast<std::size_t>(commune)].Name);
    ShowState();
}

// Puts the answer's mark, or the map quiz's selection, onto the map and into its description.
void TMapRoom::ShowState()
{
    // The state is kept without a window, so returning here loses nothing.
    if (!window)
        return;
    TMapView *view = window->View();
    const TCommuneMap &map = view->Map();
    TMapMarks marks;
    std::string description;
    // The emblem quiz's Question is looked up as a canton, that of the other kinds as a commune.
    if (lastAnswer && lastAnswer->Kind == EmblemQuiz) {
        marks.Canton = map.CantonNamed(lastAnswer->Question);
        if (marks.Canton >= 0)
            description = MarkDescription(std::string(), lastAnswer->Question);
    } else if (lastAnswer) {
        marks.Commune = map.CommuneNamed(lastAnswer->Question);
        if (marks.Commune >= 0) {
            const TMapRegion &commune = map.Communes()[static_cast<std::size_t>(marks.Commune)];
            description = MarkDescription(commune.Name, commune.Canton);
            if (lastAnswer->Kind != MapQuiz)
                marks.StressedCanton = map.CantonNamed(commune.Canton);
        }
        // After a wrong map answer two communes are marked: asked for A and given B, A is filled
        // and B outlined.
        if (lastAnswer->Kind == MapQuiz && !lastAnswer->Correct)
            marks.Outlined = map.CommuneNamed(lastAnswer->Given);
    } else if (ChoosingOnMap() && selected >= 0) {
        marks.Outlined = selected;
        description = SelectionDescription(map.Communes()[static_cast<std::size_t>(selected)].Name);
    }
    marks.Right = lastAnswer && lastAnswer->Correct;
    view->SetMarks(marks);
    view->setAccessibleDescription(QString::fromStdString(description));
}

// Nothing while a question waits: the map must never give the answer away.
QString TMapRoom::TipText(std::int32_t commune) const
{
    if (questionWaits)
        return QString();
    // The index needs no check here, as the view asks for tips only from 0 up.
    const TMapRegion &region = window->View()->Map().Communes()[static_cast<std::size_t>(commune)];
    const TTownships &communes = mainWindow->Communes();
    const auto township =
        std::find_if(communes.begin(), communes.end(),
                     [&region](const TTownship &t) { return t.Name == region.Name; });
    // Kept as a string because a locale's separator may take several bytes in UTF-8.
    const std::string separator = QString(QLocale().groupSeparator()).toStdString();
    return QString::fromStdString(township == communes.end()
                                      ? MapCommuneFacts(region.Name, region.Canton)
                                      : CommuneFacts(*township, separator));
}
