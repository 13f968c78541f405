// The calendar of study days: the last 52 weeks as columns of seven days, Monday on top, each
// day's cell shaded by its number of answers, drawn with QPainter. A tooltip and a screen reader
// tell each day's answers and the share of them right; the arrow keys go from day to day.
#pragma once

#include "progressfigures.h"

#include <QColor>
#include <QMarginsF>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QPalette;

// The shades of the answers of a day: none, then four steps from the fewest to the most.
constexpr int AnswerLevels = 5;
// The fewest answers of each step after none.
constexpr std::array<std::int32_t, AnswerLevels - 1> LevelFrom = {1, 10, 25, 50};

int AnswerLevel(std::int32_t answers);
// The fill of a step on the palette's window colour; the step of none is a faint tint of it.
QColor LevelColour(int level, const QPalette &palette);

// What the tooltip and a screen reader tell of a day, as "Sonndeg, 29. Mäerz 2026:
// 12 Äntwerten, 75 % richteg".
QString CalendarDayText(const TDayAnswers &day);

class TCalendarView : public QWidget {
    Q_OBJECT

public:
    explicit TCalendarView(QWidget *parent = nullptr);

    // The days as CalendarDays gives them, whole weeks from a Monday, with which is today; the
    // days after it are left blank. The keyboard's day stays on its date while that is shown,
    // else goes to today.
    void SetDays(std::vector<TDayAnswers> newDays, QDate newToday);
    const std::vector<TDayAnswers> &Days() const { return days; }
    // The days shown, today the last of them.
    int ShownDays() const;

    // Where a day's cell is drawn, and the day drawn at a point (-1 for none).
    QRectF CellOf(int day) const;
    int DayAt(QPointF point) const;

    // The day the keyboard is on; its cell is ringed while the calendar has the focus.
    int Selected() const { return selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct TGrid {
        QPointF Origin; // the top left of the first week's Monday
        double Pitch;   // from one cell to the next
        double Cell;    // a cell's side
        QRectF CellOf(int day) const;
    };
    TGrid Grid() const;
    QSize SizeAtPitch(double pitch) const;
    QMarginsF Frame() const;
    void Select(int day);
    void DrawMonths(QPainter &painter, const TGrid &grid) const;
    void DrawWeekdays(QPainter &painter, const TGrid &grid) const;
    void DrawCells(QPainter &painter, const TGrid &grid) const;
    void DrawLegend(QPainter &painter, const TGrid &grid) const;

    std::vector<TDayAnswers> days;
    QDate today;
    int selected = -1;
};

// Lets Qt give every calendar the interface of a list of its days; once is enough.
void InstallCalendarAccessible();
