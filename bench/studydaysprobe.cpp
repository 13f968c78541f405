// Study days probe: 100,000 answers over the last year in memory, evenly over 412 items, each
// item's due spells made by replaying its answers through the scheduler; times that replay, the
// calendar's days, the study days with the streaks, and a paint of the calendar (medians of 21).
// Prints "replay_ms=<ms> calendar_ms=<ms> study_days_ms=<ms> paint_ms=<ms>".
#include "calendarview.h"
#include "studydays.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Answers = 100000;
constexpr int Items = 412;
constexpr int Rounds = 21;
constexpr TMilliseconds Year = 365LL * 24 * 60 * 60 * 1000;

struct TItemAnswer {
    int Item;
    TAnsweredAt Answer;
};

// Evenly over the year and the items, every third answer wrong.
std::vector<TItemAnswer> SampleAnswers(TMilliseconds now)
{
    std::vector<TItemAnswer> answers;
    for (int answer = 0; answer < Answers; ++answer)
        answers.push_back({answer % Items,
                           {now - Year + Year / Answers * answer, answer % 3 != 0}});
    return answers;
}

// Each item's answers in time order give its spells: from the due time each answer set to the
// next answer, the last one still waiting.
std::vector<TDueSpell> ReplaySpells(const std::vector<TItemAnswer> &answers)
{
    std::vector<TCard> cards(Items);
    std::vector<TDueSpell> spells;
    spells.reserve(answers.size() + Items);
    for (const TItemAnswer &answer : answers) {
        TCard &card = cards[static_cast<std::size_t>(answer.Item)];
        if (card.State != TCardState::New)
            spells.push_back({card.Due, answer.Answer.AnsweredAt});
        card = ReviewCard(card, RatingOf(answer.Answer.Correct), answer.Answer.AnsweredAt);
    }
    for (const TCard &card : cards)
        spells.push_back({card.Due, NotAnswered});
    return spells;
}

double MedianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + Rounds / 2, times.end());
    return times[Rounds / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QTimeZone zone("Europe/Luxembourg");
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    const std::vector<TItemAnswer> itemAnswers = SampleAnswers(now);
    std::vector<TAnsweredAt> answers;
    for (const TItemAnswer &answer : itemAnswers)
        answers.push_back(answer.Answer);

    std::vector<TDueSpell> spells;
    const double replay = MedianMs([&] { spells = ReplaySpells(itemAnswers); });
    std::vector<TDayAnswers> days;
    const double calendar = MedianMs([&] { days = CalendarDays(answers, now, zone); });
    TStreaks streaks;
    const double studyDays =
        MedianMs([&] { streaks = Streaks(StudyDays(answers, spells, now, zone)); });

    TCalendarView view;
    view.resize(view.sizeHint());
    QImage picture(view.size(), QImage::Format_RGB32);
    const QDate today = QDateTime::fromMSecsSinceEpoch(now, zone).date();
    const double paint = MedianMs([&] {
        view.SetDays(days, today);
        view.render(&picture);
    });
    std::printf("replay_ms=%.2f calendar_ms=%.2f study_days_ms=%.2f paint_ms=%.2f "
                "(streak %d, longest %d)\n",
                replay, calendar, studyDays, paint, streaks.Current, streaks.Longest);
    return 0;
}
