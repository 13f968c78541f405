// Recorded answer probe: an answer to a canton question through the quiz's real windows, every
// side window closed, over a store of 100,000 answers over 412 cards in a data folder of its
// own, written with recording on or off.
//   bench_recorded_answer on|off    prints "answer_ms=<median of 41>", each answer from the
//                                   click on "Äntwert" to the end of the repaints it causes.
// Under callgrind, --toggle-collect='*AnsweredQuestion*' counts the answers alone.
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
constexpr int Questions = 41;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "bench_recorded_answer: %s\n", message);
    std::exit(EXIT_FAILURE);
}

// The answer alone, with what it makes the windows do; kept a function of its own so that
// callgrind can count just it.
[[gnu::noinline]] void AnsweredQuestion(QPushButton *answer)
{
    answer->click();
    Settle();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 || (std::string(argv[1]) != "on" && std::string(argv[1]) != "off"))
        Fail("usage: bench_recorded_answer on|off");
    const bool recording = std::string(argv[1]) == "on";
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    WriteSampleStore(Answers, recording);
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        Fail("the main window is not active");
    QTest::qWait(50); // the store is opened once the event loop runs
    const TLearnCommands commands = fTarvo1->Commands();
    if (commands.Record->isChecked() != recording)
        Fail("recording is not as the store keeps it");

    commands.QuizOfKind[0]->trigger();
    fTarvo1->findChild<QLineEdit *>(QStringLiteral("edQuestions"))->setText(QStringLiteral("99"));
    auto *button = fTarvo1->findChild<QPushButton *>(QStringLiteral("btQuestion"));
    auto *cantons = fTarvo1->findChild<QComboBox *>(QStringLiteral("cobCanton"));
    if (!button || !cantons)
        Fail("the main window has no question button or canton list");
    std::vector<double> costs;
    QElapsedTimer clock;
    for (int question = 0; question < Questions; ++question) {
        button->click(); // "Fro"
        Settle();
        cantons->setCurrentIndex(question % cantons->count());
        Settle();
        clock.start();
        AnsweredQuestion(button);
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::nth_element(costs.begin(), costs.begin() + Questions / 2, costs.end());
    std::printf("answer_ms=%.3f\n", costs[Questions / 2]);
    DestroyWindows();
    return EXIT_SUCCESS;
}
