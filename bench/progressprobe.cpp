// Progress probe: writes a store of 100,000 answers (or as many as its argument says, 0 for the
// same cards without answers) over 412 cards into a data folder of its own, with recording on, starts the quiz's windows in the run folder, then times "Fortschrëtt"
// to the end of the progress window's first paint; an answer to a canton question, recorded,
// from the click to the end of the repaints it causes, with the progress window open and then
// closed (medians of 25); and each switch of the map's layer to the end of the map's paint that
// shows it. Prints "first_ms=<ms> answer_open_ms=<ms> answer_closed_ms=<ms>
// switch_ms=<ms>,<ms>,...".
// With "layer on" or "layer off" it opens the map instead, chooses its layer of what is
// remembered in the canton quiz's kind or leaves the cantons' colours, and prints the median
// cost of 25 recorded answers to canton questions with the map open: "answer_ms=<ms>".
#include "paintpasses.h"
#include "samplestore.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Answers = 100000;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "bench_progress: %s\n", message);
    std::exit(EXIT_FAILURE);
}

double PaintAfter(TPaintPasses &passes, const std::function<void()> &action)
{
    const std::size_t done = passes.Count();
    const double start = passes.Now();
    action();
    if (!passes.WaitFor(done + 1))
        Fail("no paint");
    return passes.End(done) - start;
}

// The median cost of recorded answers to canton questions, each from the click on "Äntwert".
double AnswerCost(int questions)
{
    auto *button = fTarvo1->findChild<QPushButton *>(QStringLiteral("btQuestion"));
    auto *list = fTarvo1->findChild<QComboBox *>(QStringLiteral("cobCanton"));
    if (!button || !list)
        Fail("the main window has no question button or canton list");
    std::vector<double> costs;
    for (int question = 0; question < questions; ++question) {
        button->click();
        Settle();
        list->setCurrentIndex(question % list->count());
        Settle();
        QElapsedTimer clock;
        clock.start();
        button->click();
        Settle();
        costs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

// The quiz of canton questions, long enough for every series; each answer is recorded.
void StartCantonQuiz(const TLearnCommands &commands)
{
    commands.QuizOfKind[0]->trigger();
    fTarvo1->findChild<QLineEdit *>(QStringLiteral("edQuestions"))->setText(QStringLiteral("99"));
}

QComboBox *MapLayers()
{
    auto *layers = fTarvo1->findChild<QComboBox *>(QStringLiteral("cobMapLayer"));
    if (!layers || layers->count() < 2)
        Fail("the map offers no layer of what is remembered");
    return layers;
}

void ChooseLayer(QComboBox *layers, int layer)
{
    layers->setCurrentIndex(layer);
    emit layers->activated(layer);
}

// An answer with the map open, its layer of the canton quiz's kind (the first with cards) shown
// or not.
void PrintLayerFigures(const TLearnCommands &commands, bool layerShown)
{
    TPaintPasses map(QStringLiteral("fMap"));
    PaintAfter(map, [&] { commands.Map->trigger(); });
    if (layerShown) {
        QComboBox *layers = MapLayers();
        PaintAfter(map, [&] { ChooseLayer(layers, 1); });
    }
    StartCantonQuiz(commands);
    std::printf("answer_ms=%.3f\n", AnswerCost(25));
}

} // namespace

int main(int argc, char *argv[])
{
    const bool layerFigures = argc == 3 && std::string(argv[1]) == "layer";
    if ((argc != 1 && !layerFigures) ||
        (layerFigures && std::string(argv[2]) != "on" && std::string(argv[2]) != "off"))
        Fail("usage: bench_progress [layer on|off]");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    bool given = false;
    const int answers = application.arguments().value(1).toInt(&given);
    WriteSampleStore(given ? answers : Answers, true);
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        Fail("the main window is not active");
    QTest::qWait(50); // the command looks at the folder once the event loop runs
    const TLearnCommands commands = fTarvo1->Commands();
    if (!commands.Progress->isEnabled())
        Fail("the progress command is disabled");
    if (layerFigures) {
        PrintLayerFigures(commands, std::string(argv[2]) == "on");
        DestroyWindows();
        return EXIT_SUCCESS;
    }

    TPaintPasses progress(QStringLiteral("fProgress"));
    const double first = PaintAfter(progress, [&] { commands.Progress->trigger(); });

    StartCantonQuiz(commands);
    constexpr int Questions = 25;
    const double answerOpen = AnswerCost(Questions);
    fTarvo1->findChild<QWidget *>(QStringLiteral("fProgress"))->close();
    Settle();
    const double answerClosed = AnswerCost(Questions);

    TPaintPasses map(QStringLiteral("fMap"));
    PaintAfter(map, [&] { commands.Map->trigger(); });
    QComboBox *layers = MapLayers();
    std::string switches;
    for (int round = 0; round < 2; ++round) {
        for (int entry = 1; entry <= layers->count(); ++entry) {
            const int layer = entry % layers->count(); // each kind, then back to the cantons
            const double took = PaintAfter(map, [&] { ChooseLayer(layers, layer); });
            switches += (switches.empty() ? "" : ",") + std::to_string(took).substr(0, 6);
        }
    }
    std::printf("first_ms=%.3f answer_open_ms=%.3f answer_closed_ms=%.3f switch_ms=%s\n", first,
                answerOpen, answerClosed, switches.c_str());
    DestroyWindows();
    return EXIT_SUCCESS;
}
