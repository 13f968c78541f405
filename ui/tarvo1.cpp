// The main window: menu, question cycle, score grid and the quiz state of the whole run.
#include "tarvo1.h"
// The generated set-up names its window parameter like the global window object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_tarvo1.h"
#pragma GCC diagnostic pop

#include "cantonpool.h"
#include "captionfit.h"
#include "designfont.h"
#include "designlook.h"
#include "draw.h"
#include "emblempicture.h"
#include "emblems.h"
#include "errordialog.h"
#include "itemheightdelegate.h"
#include "judging.h"
#include "keyboardplay.h"
#include "quizrules.h"
#include "singlepress.h"

#include <QEvent>
#include <QMessageBox>
#include <QRegularExpressionValidator>

TfTarvo1 *fTarvo1 = nullptr;

namespace {

const QString AskCaption = QStringLiteral("Fro");
const QString AnswerCaption = QStringLiteral("Äntwert");
// The score grid's rows: questions asked, right, wrong, and the percentage.
const std::array<QString, 4> ScoreTitles = {QStringLiteral("Froen"), QStringLiteral("Richteg"),
                                            QStringLiteral("Falsch"), QStringLiteral("Bewertung")};

// The feedback line's character height.
constexpr int FeedbackPixelSize = 15;

// The space the layout leaves right of the controls, and between a label and its field.
constexpr int WindowMargin = 10;
constexpr int LabelGap = 7;

// A palette that sets the background and its text alone resolves every other role, and an
// empty one all of them, against the palette the edit has without us, so it follows the
// desktop's theme. A dark theme's light text would not stand out on the marks' colours.
void SetEditColor(QLineEdit *edit, const QColor &color)
{
    QPalette palette;
    if (color.isValid()) {
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Text, TextColourOn(color));
    }
    edit->setPalette(palette);
}

// Labels size themselves to their caption, and the window makes room for one that a face wider
// than the design's makes longer than its line; a caption that may take more lines, down to the
// given height, breaks onto them instead, so that the window keeps its size.
void SetCaption(QLabel *label, const QString &caption, int wrapAbove = 0)
{
    label->setText(caption);
    if (wrapAbove > 0 && WrapWithin(label, WindowMargin, wrapAbove))
        return;
    label->adjustSize();
    if (WidenToHold(label->window(), label->parentWidget(), WindowMargin))
        KeepCentred(label->parentWidget());
}

std::vector<std::string> ItemTexts(const QComboBox *list)
{
    std::vector<std::string> texts;
    for (int index = 0; index < list->count(); ++index)
        texts.push_back(Text(list->itemText(index)));
    return texts;
}

// The answer lists, in the order of the kinds answered in them.
std::array<QComboBox *, 3> AnswerLists(const Ui::TfTarvo1 &ui)
{
    return {ui.cobCanton, ui.cobInhabitants, ui.cobWards};
}

// The list a kind is answered in; null for a kind answered otherwise.
QComboBox *AnswerListOf(const Ui::TfTarvo1 &ui, const TQuizKindRules &rules)
{
    return rules.AnswerList < 0 ? nullptr
                                : AnswerLists(ui)[static_cast<std::size_t>(rules.AnswerList)];
}

} // namespace

TfTarvo1::TfTarvo1(QWidget *parent) : QMainWindow(parent), ui(new Ui::TfTarvo1)
{
    // The quiz set-up that creation starts reaches the controls through the global.
    fTarvo1 = this;
    ui->setupUi(this);
    ApplyDesignLook();

    ConnectHandler(ui->mQuiz1, &QAction::triggered, this, &TfTarvo1::mQuiz1Click);
    ConnectHandler(ui->mQuiz2, &QAction::triggered, this, &TfTarvo1::mQuiz2Click);
    ConnectHandler(ui->mQuiz3, &QAction::triggered, this, &TfTarvo1::mQuiz3Click);
    ConnectHandler(ui->mQuiz4, &QAction::triggered, this, &TfTarvo1::mQuiz4Click);
    ConnectHandler(ui->mQuizExit, &QAction::triggered, this, &TfTarvo1::mQuizExitClick);
    ConnectHandler(ui->mHelpAbout, &QAction::triggered, this, &TfTarvo1::mHelpAboutClick);
    ConnectHandler(ui->btQuestion, &QPushButton::clicked, this, &TfTarvo1::btQuestionClick);
    ConnectHandler(ui->btEmblem, &QPushButton::clicked, this, &TfTarvo1::btEmblemClick);
    for (QPushButton *button : {ui->btQuestion, ui->btEmblem})
        PressOnReturn(button, Qt::WidgetShortcut);
    TakeDoubleClickAsOnePress(ui->btQuestion);

    RunHandler([this] { FormCreate(); });
    if (!session.Loaded())
        ShowFailedLoad();
}

TfTarvo1::~TfTarvo1() = default;

TLearnCommands TfTarvo1::Commands() const
{
    return {ui->mLearnMap,
            ui->mLearnMapQuiz,
            ui->mLearnResults,
            ui->mLearnRepeat,
            ui->mLearnProgress,
            ui->btQuestion,
            ui->mLearnNameQuiz,
            ui->mLearnNeighbourQuiz,
            ui->mLearnCanton,
            ui->edAnswer,
            {ui->mQuiz1, ui->mQuiz2, ui->mQuiz3, ui->mQuiz4, ui->mLearnMapQuiz, ui->mLearnNameQuiz,
             ui->mLearnNeighbourQuiz},
            ui->mLearn,
            ui->mLearnRecord,
            ui->mLearnDue,
            {ui->mLearnDue1, ui->mLearnDue2, ui->mLearnDue3, ui->mLearnDue4, ui->mLearnDue5,
             ui->mLearnDue6, ui->mLearnDue7},
            ui->mLearnDue0,
            ui->mLearnFit,
            ui->mLearnFitReset,
            ui->mLearnExport,
            ui->mLearnMerge};
}

// The look that the layout file cannot express: pixel fonts, window buttons, grid cells.
void TfTarvo1::ApplyDesignLook()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont heading = DesignFont(22);
    heading.setBold(true);
    ui->StaticText1->setFont(heading);
    QFont instruction = DesignFont(17);
    instruction.setUnderline(true);
    ui->laQuiz->setFont(instruction);
    // The counts line up by leading spaces.
    ui->sgEval->setFont(DesignMonospacedFont(17));
    // The cells are made only now that the headers are hidden: visible headers would size
    // their sections first, in a bold face of their own.
    ui->sgEval->setRowCount(static_cast<int>(ScoreTitles.size()));
    ui->sgEval->setColumnCount(2);
    ui->sgEval->setColumnWidth(0, 95);
    ui->sgEval->setColumnWidth(1, 65);
    for (int row = 0; row < ui->sgEval->rowCount(); ++row) {
        ui->sgEval->setRowHeight(row, 27);
        auto *title = new QTableWidgetItem(ScoreTitles[static_cast<std::size_t>(row)]);
        title->setFlags(Qt::ItemIsEnabled);
        title->setBackground(palette().button());
        auto *value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled);
        ui->sgEval->setItem(row, 0, title);
        ui->sgEval->setItem(row, 1, value);
    }

    ui->edQuestions->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(ui->edQuestions, &QLineEdit::textEdited, this, [this] { session.CountTyped(); });

    for (QLabel *label : {ui->laQuestion, ui->laQuiz, ui->Label1, ui->Label2})
        label->adjustSize();
    KeepBeside(ui->Label2, ui->edQuestions, LabelGap);
    FitColumn(ui->sgEval, 0);
    // The client area is 340 high below a menu bar of 25.
    resize(478, 340 + FitMenuBar(ui->mMenu, 25));
    GrowCentred(ui->StaticText1);
    if (WidenToHold(this, ui->centralwidget, WindowMargin))
        KeepCentred(ui->centralwidget);
    move(303, 143);
}

// Setting a list's row height makes its drop-down list, which the first paint does not need.
void TfTarvo1::PrepareForUse()
{
    for (QComboBox *answerList : AnswerLists(*ui))
        SetItemHeight(answerList, 23);
}

// The tables of a load that failed are of no use, since no quiz may draw from them; the window
// shows the canton quiz's starting state with nothing to ask.
void TfTarvo1::ShowFailedLoad()
{
    TTownships().swap(Townships);
    CantonNames.fill(std::string());
    QuizKind = CantonQuiz;
    NewQuiz(QuizKind, EmblemsDone, TownshipsDone, QuestionsAsked, CorrectAnswers);
}

void TfTarvo1::FormCreate()
{
    LoadTownships(CantonNames, Townships);
    TownshipsDone.assign(Townships.size(), false);
    session.TablesLoaded();
    FirstActivation = true;
    SeedProcessRandom(TickCount());
    ui->mQuiz1->trigger();
}

bool TfTarvo1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        RunHandler([this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TfTarvo1::FormActivate()
{
    if (!FirstActivation)
        return;
    fEmblems->CantonNames = CantonNames;
    FirstActivation = false;
}

// The title line and the answer's controls of the kind, as its quiz shows them.
void TfTarvo1::ShowControlsOf(std::int32_t kind)
{
    Ui::TfTarvo1 &form = *ui;
    // A practised canton's name makes the title longer than its line: a second one has room
    // above the question's label.
    SetCaption(form.laQuiz,
               Text(TitleLine(QuizTitles[static_cast<std::size_t>(kind - 1)], CantonKeptTo(kind))),
               form.laQuestion->y() - 2);
    form.btEmblem->setVisible(false);
    form.imEmblem->setVisible(false);
    const TQuizKindRules &rules = RulesOf(kind);
    QComboBox *answerList = AnswerListOf(form, rules);
    for (QComboBox *list : AnswerLists(form))
        list->setVisible(list == answerList);
    if (answerList) {
        answerList->setCurrentIndex(0);
        // The label's access letter reaches the list, also one that Tab skips; screen readers on
        // Linux name a list by its label.
        form.Label1->setBuddy(answerList);
    }
    if (rules.AnsweredBy == TAnsweredBy::EmblemPicker) {
        form.btEmblem->setVisible(true);
        form.btEmblem->setEnabled(false);
        form.imEmblem->setVisible(true);
        form.imEmblem->clearPicture();
        form.Label1->setBuddy(form.btEmblem);
    }
    if (rules.AnsweredBy == TAnsweredBy::TypedName)
        form.Label1->setBuddy(form.edAnswer);
}

void NewQuiz(std::int32_t kind, TEmblemsDone &EmblemsDone, TTownshipsDone &TownshipsDone,
             std::int32_t &QuestionsAsked, std::int32_t &CorrectAnswers)
{
    Ui::TfTarvo1 &ui = *fTarvo1->ui;
    fTarvo1->ShowControlsOf(kind);
    SetCaption(ui.laQuestion, AskCaption);
    ui.edQuestion->clear();
    ui.edEval->clear();
    SetEditColor(ui.edEval, clDefault);
    ui.edQuestions->setReadOnly(false);
    const TQuizKindRules &rules = RulesOf(kind);
    if (rules.FixedTotal > 0) {
        ui.edQuestions->setText(QString::number(rules.FixedTotal));
        ui.edQuestions->setReadOnly(true);
    }
    for (int row = 0; row < 4; ++row)
        ui.sgEval->item(row, 1)->setText(QString());
    EmblemsDone.fill(false);
    TownshipsDone.assign(TownshipsDone.size(), false);
    QuestionsAsked = 0;
    CorrectAnswers = 0;
    ui.btQuestion->setEnabled(fTarvo1->session.CanBePlayed());
    ui.btQuestion->setText(AskCaption);
}

void TfTarvo1::ShowCount(const std::string &text, bool readOnly)
{
    ui->edQuestions->setText(Text(text));
    ui->edQuestions->setReadOnly(readOnly);
}

void TfTarvo1::ShowNewQuiz()
{
    NewQuiz(QuizKind, EmblemsDone, TownshipsDone, QuestionsAsked, CorrectAnswers);
}

void TfTarvo1::ShowKind() { ShowControlsOf(QuizKind); }

void TfTarvo1::QuizReady()
{
    if (!FirstActivation)
        ui->btQuestion->setFocus();
    emit quizStarted(QuizKind);
}

void TfTarvo1::RepeatQuestions(std::int32_t kind, const std::vector<std::int32_t> &entries)
{
    session.Repeat(kind, entries, Text(ui->edQuestions->text()));
}

void TfTarvo1::ReviewQuestions(std::int32_t kind, const std::vector<std::int32_t> &entries)
{
    session.Review(kind, entries, Text(ui->edQuestions->text()));
}

void TfTarvo1::ReviewMixedQuestions(const std::vector<TMixedQuestion> &questions)
{
    session.ReviewMixed(questions, Text(ui->edQuestions->text()));
}

void TfTarvo1::RepeatMixedQuestions(const std::vector<TMixedQuestion> &questions)
{
    session.RepeatMixed(questions, Text(ui->edQuestions->text()));
}

void TfTarvo1::StartOnMap(std::int32_t kind, const std::vector<std::int32_t> &communes)
{
    session.StartOnMap(kind, communes);
}

const std::string &TfTarvo1::CantonKeptTo(std::int32_t kind) const
{
    static const std::string wholeCountry;
    return kind == QuizKind ? session.KeptCanton() : wholeCountry;
}

void TfTarvo1::ChooseCommune(const std::string &name, TChosenBy chosenBy)
{
    ChosenCommune = name;
    chosenCommuneBy = chosenBy;
}

void TfTarvo1::ChooseCommunes(const std::vector<std::string> &names) { chosenCommunes = names; }

void TfTarvo1::mQuiz1Click() { session.Start(CantonQuiz); }
void TfTarvo1::mQuiz2Click() { session.Start(InhabitantsQuiz); }
void TfTarvo1::mQuiz3Click() { session.Start(WardQuiz); }
void TfTarvo1::mQuiz4Click() { session.Start(EmblemQuiz); }

void TfTarvo1::mQuizExitClick() { close(); }

void TfTarvo1::mHelpAboutClick()
{
    const QString message =
        QStringLiteral("Quiz: Lëtzebuerger Kantonen a Gemengen.\r\n"
                       "Rode vum Kanton, der Awunnerzuel oder dem Wahlbezierk vun de "
                       "lëtzebuerger Gemengen. Rode vum Wope vun de Kantonen.\r\n\r\n"
                       "Versioun 2.0, vum Lëtzebuerg-Quiz-Team, 2026.");
    QMessageBox box(QMessageBox::Information, QStringLiteral("Iwwer \"Valdora1\""), message,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutDialog"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TfTarvo1::btQuestionClick()
{
    if (ui->btQuestion->text() == AskCaption)
        AskQuestion();
    else
        AnswerQuestion();
}

void TfTarvo1::AskQuestion()
{
    session.Ask(Text(ui->edQuestions->text()));
    ui->edQuestions->setReadOnly(true);
    SetCaption(ui->laQuestion, Text(QuestionCaption(QuestionsAsked, QuestionTotal)));
    ui->edQuestion->setText(Text(ShownQuestion(QuizKind, session.AskedEntry(), session.Tables())));
    if (RulesOf(QuizKind).AnsweredBy == TAnsweredBy::EmblemPicker) {
        ui->btEmblem->setEnabled(true);
        ui->btEmblem->setFocus();
        ui->imEmblem->clearPicture();
        ChosenEmblem.clear();
    } else {
        ui->btQuestion->setFocus();
        ChosenCommune.clear();
        chosenCommunes.clear();
    }
    ShowFeedback(std::string(), clDefault);
    ui->btQuestion->setText(AnswerCaption);
    emit questionAsked(QuizKind, session.AskedEntry());
}

void TfTarvo1::AnswerQuestion()
{
    const TJudgedQuestion judged = JudgeAnswer();
    const TFeedback feedback = FeedbackFor(judged, session.Tables(), GroupSeparator());
    ShowFeedback(feedback.Text, MarkColour(feedback.Right));
    if (feedback.ReadFromStart)
        ui->edEval->setCursorPosition(0);
    emit answerJudged(judged);
    ShowScore();
}

// Judges the answer given in the kind's control to the question asked.
TJudgedQuestion TfTarvo1::JudgeAnswer()
{
    const TQuizKindRules &rules = RulesOf(QuizKind);
    if (const QComboBox *answerList = AnswerListOf(*ui, rules))
        return session.Answer(Text(answerList->currentText()), ItemTexts(answerList));
    if (rules.AnsweredBy == TAnsweredBy::EmblemPicker) {
        ui->btEmblem->setEnabled(false); // whatever the verdict
        return session.Answer(ChosenEmblem, {});
    }
    return session.Answer(ChosenCommune, {}, chosenCommuneBy, chosenCommunes);
}

void TfTarvo1::ShowFeedback(const std::string &text, const QColor &color)
{
    // The line's face is loaded only once it has something to show, not at start-up.
    if (!text.empty() && ui->edEval->font().pixelSize() != FeedbackPixelSize)
        ui->edEval->setFont(DesignFont(FeedbackPixelSize));
    ui->edEval->setText(Text(text));
    SetEditColor(ui->edEval, color);
}

void TfTarvo1::ShowScore()
{
    const std::int32_t percentage = ScorePercentage(CorrectAnswers, QuestionsAsked);
    const std::array<std::string, 4> cells = {
        ScoreCell(QuestionsAsked, ""), ScoreCell(CorrectAnswers, ""),
        ScoreCell(QuestionsAsked - CorrectAnswers, ""), ScoreCell(percentage, "%")};
    for (int row = 0; row < 4; ++row)
        ui->sgEval->item(row, 1)->setText(Text(cells[static_cast<std::size_t>(row)]));
    ui->btQuestion->setText(AskCaption);
    ui->btQuestion->setFocus();
    if (!session.IsOver())
        return;
    // A quiz of several kinds is told as one on the communes, which most of its kinds ask.
    const std::int32_t verdictKind = session.MixesKinds() ? CantonQuiz : QuizKind;
    QMessageBox verdict(QMessageBox::Information, Text(VerdictCaption),
                        Text(VerdictMessage(percentage, verdictKind)), QMessageBox::Ok, this);
    verdict.setObjectName(QStringLiteral("VerdictDialog"));
    verdict.setTextFormat(Qt::PlainText);
    verdict.exec();
    session.Finish();
    ui->edQuestions->setReadOnly(false);
    ui->btQuestion->setEnabled(false);
    emit quizFinished();
}

void TfTarvo1::btEmblemClick()
{
    fEmblems->ShowModal();
    ChosenEmblem = fEmblems->Chosen;
    if (!ChosenEmblem.empty())
        ui->imEmblem->setPicture(LoadEmblemPicture(ChosenEmblem));
}
