// The calendar of study days: the last 52 weeks as columns of seven days, Monday on top, each
// day's cell shaded by its number of answers, drawn with QPainter. A tooltip and a screen reader
// tell each day's answers and the share of them right; the arrow keys go from day to day.
#include "calendarview.h"

#include "accessiblefactory.h"
#include "studydays.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Gap = 6;     // between the parts of the drawing, in pixels
constexpr double CellGap = 2; // between two cells
constexpr double HintPitch = 11; // fits the progress window at its width of 620
constexpr double LeastPitch = 7;
constexpr double TintShare = 0.1; // of the text colour in the cell of a day without answers

const std::array<QString, 7> WeekdayNames = {
    QStringLiteral("Méindeg"),  QStringLiteral("Dënschdeg"), QStringLiteral("Mëttwoch"),
    QStringLiteral("Donneschdeg"), QStringLiteral("Freideg"), QStringLiteral("Samschdeg"),
    QStringLiteral("Sonndeg")};
const std::array<QString, 7> WeekdayShort = {
    QStringLiteral("Mé"), QStringLiteral("Dë"), QStringLiteral("Më"), QStringLiteral("Do"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
const std::array<QString, 12> MonthNames = {
    QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("Mäerz"),
    QStringLiteral("Abrëll"),    QStringLiteral("Mee"),     QStringLiteral("Juni"),
    QStringLiteral("Juli"),      QStringLiteral("August"),  QStringLiteral("September"),
    QStringLiteral("Oktober"),   QStringLiteral("November"), QStringLiteral("Dezember")};
const std::array<QString, 12> MonthShort = {
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mäe"), QStringLiteral("Abr"),
    QStringLiteral("Mee"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};

// One blue hue in four steps whose CIELAB lightness runs away from the ground: on a light
// ground L* 82, 65, 48, 32, on a dark one L* 38, 54, 70, 86, with enough chroma to read as
// colour. Lightness alone carries the order, so it survives every colour vision: under
// Machado's (2009) deuteranopia and protanopia, blue stays blue and neighbouring steps stay at
// least ΔE76 16 apart, the first step at least 25 from Fusion's light and dark grounds. The
// steps begin at 1, 10 (a full quiz), 25 and 50 answers.
const std::array<QColor, AnswerLevels - 1> OnLight = {QColor(0xa8, 0xd1, 0xf3),
                                                      QColor(0x59, 0xa5, 0xd8),
                                                      QColor(0x00, 0x7a, 0xaf),
                                                      QColor(0x00, 0x50, 0x7f)};
const std::array<QColor, AnswerLevels - 1> OnDark = {QColor(0x00, 0x60, 0x8b),
                                                     QColor(0x1a, 0x89, 0xc0),
                                                     QColor(0x74, 0xb2, 0xdf),
                                                     QColor(0xb7, 0xdc, 0xfb)};

QColor Mixed(const QColor &ground, const QColor &ink, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(ground.red(), ink.red()), mix(ground.green(), ink.green()),
                  mix(ground.blue(), ink.blue()));
}

// "1 Äntwert", "12 Äntwerten".
QString Counted(std::int64_t count, const QString &one, const QString &more)
{
    return QLocale().toString(static_cast<qlonglong>(count)) + QLatin1Char(' ') +
           (count == 1 ? one : more);
}

QString Answers(std::int64_t count)
{
    return Counted(count, QStringLiteral("Äntwert"), QStringLiteral("Äntwerten"));
}

QString DateText(QDate day)
{
    return QStringLiteral("%1, %2. %3 %4")
        .arg(WeekdayNames[static_cast<std::size_t>(day.dayOfWeek() - 1)])
        .arg(day.day())
        .arg(MonthNames[static_cast<std::size_t>(day.month() - 1)])
        .arg(day.year());
}

// What a step of the legend stands for: "0", "1–9", …, "50+".
QString LevelText(int level)
{
    if (level == 0)
        return QStringLiteral("0");
    const auto index = static_cast<std::size_t>(level - 1);
    if (index + 1 == LevelFrom.size())
        return QString::number(LevelFrom[index]) + QLatin1Char('+');
    return QStringLiteral("%1–%2").arg(LevelFrom[index]).arg(LevelFrom[index + 1] - 1);
}

QString Summary(const std::vector<TDayAnswers> &days, int shown)
{
    int studied = 0;
    std::int64_t answers = 0;
    for (int day = 0; day < shown; ++day) {
        const TDayAnswers &answered = days[static_cast<std::size_t>(day)];
        studied += answered.Right + answered.Wrong > 0;
        answers += answered.Right + answered.Wrong;
    }
    return QStringLiteral("Déi lescht %1 Wochen: %2 mat Äntwerten, %3.")
        .arg(CalendarWeeks)
        .arg(Counted(studied, QStringLiteral("Dag"), QStringLiteral("Deeg")), Answers(answers));
}

} // namespace

int AnswerLevel(std::int32_t answers)
{
    return static_cast<int>(std::upper_bound(LevelFrom.begin(), LevelFrom.end(), answers) -
                            LevelFrom.begin());
}

QColor LevelColour(int level, const QPalette &palette)
{
    const QColor ground = palette.color(QPalette::Window);
    if (level <= 0)
        return Mixed(ground, palette.color(QPalette::WindowText), TintShare);
    const auto &scale = ground.lightnessF() < 0.5 ? OnDark : OnLight;
    return scale[static_cast<std::size_t>(std::min(level, AnswerLevels - 1) - 1)];
}

QString CalendarDayText(const TDayAnswers &day)
{
    const std::int32_t answers = day.Right + day.Wrong;
    if (answers == 0)
        return DateText(day.Day) + QStringLiteral(": keng Äntwert");
    return QStringLiteral("%1: %2, %3 % richteg")
        .arg(DateText(day.Day), Answers(answers))
        .arg(RightPercent(day));
}

TCalendarView::TCalendarView(QWidget *parent) : QWidget(parent)
{
    InstallCalendarAccessible();
    setObjectName(QStringLiteral("vwCalendar"));
    setAccessibleName(QStringLiteral("Kalenner"));
    setFocusPolicy(Qt::StrongFocus);
}

void TCalendarView::SetDays(std::vector<TDayAnswers> newDays, QDate newToday)
{
    const QDate kept = selected >= 0 ? days[static_cast<std::size_t>(selected)].Day : QDate();
    days = std::move(newDays);
    today = newToday;
    const qint64 keptDay = days.empty() || !kept.isValid() ? -1 : days.front().Day.daysTo(kept);
    selected = keptDay >= 0 && keptDay < ShownDays() ? static_cast<int>(keptDay) : ShownDays() - 1;
    setAccessibleDescription(Summary(days, ShownDays()));
    update();
}

int TCalendarView::ShownDays() const
{
    if (days.empty() || !today.isValid())
        return 0;
    return static_cast<int>(
        std::clamp<qint64>(days.front().Day.daysTo(today) + 1, 0, qint64(days.size())));
}

// Around the days: the weekdays on the left, the months above, the legend below.
QMarginsF TCalendarView::Frame() const
{
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString &name : WeekdayShort)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    return {std::ceil(widest + Gap), std::ceil(metrics.height() + Gap / 2), 0,
            std::ceil(metrics.height() + Gap)};
}

// Cells in whole pixels, so that their edges are sharp.
TCalendarView::TGrid TCalendarView::Grid() const
{
    const QMarginsF frame = Frame();
    const double pitch =
        std::floor(std::min((width() - frame.left() - 1) / CalendarWeeks,
                            (height() - frame.top() - frame.bottom() - 1) / 7));
    return {QPointF(frame.left(), frame.top()), pitch, pitch - CellGap};
}

QRectF TCalendarView::CellOf(int day) const { return Grid().CellOf(day); }

QRectF TCalendarView::TGrid::CellOf(int day) const
{
    return {Origin.x() + (day / 7) * Pitch, Origin.y() + (day % 7) * Pitch, Cell, Cell};
}

int TCalendarView::DayAt(QPointF point) const
{
    const TGrid grid = Grid();
    if (grid.Pitch <= 0)
        return -1;
    const QPointF offset = (point - grid.Origin) / grid.Pitch;
    const int week = static_cast<int>(std::floor(offset.x()));
    const int weekday = static_cast<int>(std::floor(offset.y()));
    const int day = week * 7 + weekday;
    if (week < 0 || week >= CalendarWeeks || weekday < 0 || weekday >= 7 || day >= ShownDays())
        return -1;
    return day;
}

QSize TCalendarView::SizeAtPitch(double pitch) const
{
    const QMarginsF frame = Frame();
    return QSizeF(frame.left() + CalendarWeeks * pitch + 1,
                  frame.top() + 7 * pitch + frame.bottom() + 1)
        .toSize();
}

QSize TCalendarView::sizeHint() const { return SizeAtPitch(HintPitch); }
QSize TCalendarView::minimumSizeHint() const { return SizeAtPitch(LeastPitch); }

bool TCalendarView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int day = DayAt(help->pos());
    if (day < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), CalendarDayText(days[static_cast<std::size_t>(day)]),
                           this, CellOf(day).toAlignedRect());
    }
    return true;
}

// Left and right go a week, up and down a day, Home to the first day and End to today.
void TCalendarView::keyPressEvent(QKeyEvent *event)
{
    const int last = ShownDays() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Select(selected - 7);
        break;
    case Qt::Key_Right:
        Select(selected + 7);
        break;
    case Qt::Key_Up:
        Select(selected - 1);
        break;
    case Qt::Key_Down:
        Select(selected + 1);
        break;
    case Qt::Key_Home:
        Select(0);
        break;
    case Qt::Key_End:
        Select(last);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// A step beyond the days shown stays where it is; the day's text is shown as its tooltip and
// told to a screen reader.
void TCalendarView::Select(int day)
{
    if (day < 0 || day >= ShownDays())
        return;
    selected = day;
    update();
    const QRect cell = CellOf(day).toAlignedRect();
    QToolTip::showText(mapToGlobal(cell.center()),
                       CalendarDayText(days[static_cast<std::size_t>(day)]), this, cell);
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(day);
        QAccessible::updateAccessibility(&focus);
    }
}

void TCalendarView::paintEvent(QPaintEvent *)
{
    const TGrid grid = Grid();
    if (grid.Cell < 1)
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    DrawMonths(painter, grid);
    DrawWeekdays(painter, grid);
    DrawCells(painter, grid);
    DrawLegend(painter, grid);
}

// Each month's name over the week its first day falls in, where it meets no earlier name.
void TCalendarView::DrawMonths(QPainter &painter, const TGrid &grid) const
{
    const QFontMetricsF metrics(painter.font());
    double free = 0;
    for (std::size_t day = 0; day < days.size(); ++day) {
        if (days[day].Day.day() != 1)
            continue;
        const QString &name = MonthShort[static_cast<std::size_t>(days[day].Day.month() - 1)];
        const double left = grid.Origin.x() + static_cast<double>(day / 7) * grid.Pitch;
        const double nameWidth = metrics.horizontalAdvance(name);
        if (left < free || left + nameWidth > width())
            continue;
        painter.drawText(QRectF(left, 0, nameWidth, metrics.height()), Qt::AlignLeft, name);
        free = left + nameWidth + Gap;
    }
}

// Every other weekday, as far as the rows give room: Monday, Wednesday, Friday, Sunday.
void TCalendarView::DrawWeekdays(QPainter &painter, const TGrid &grid) const
{
    const QFontMetricsF metrics(painter.font());
    for (std::size_t weekday = 0; weekday < WeekdayShort.size(); weekday += 2) {
        const double middle = grid.Origin.y() + (static_cast<double>(weekday) + 0.5) * grid.Pitch;
        painter.drawText(QRectF(0, middle - metrics.height() / 2, grid.Origin.x() - Gap / 2,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, WeekdayShort[weekday]);
    }
}

// Today ringed in the text colour; the keyboard's day, while it counts, in the highlight's.
void TCalendarView::DrawCells(QPainter &painter, const TGrid &grid) const
{
    painter.save();
    for (int day = 0; day < ShownDays(); ++day) {
        const TDayAnswers &answered = days[static_cast<std::size_t>(day)];
        painter.fillRect(grid.CellOf(day),
                         LevelColour(AnswerLevel(answered.Right + answered.Wrong), palette()));
    }
    const int last = ShownDays() - 1;
    if (last >= 0) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.drawRect(grid.CellOf(last).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    if (hasFocus() && selected >= 0 && selected <= last) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(grid.CellOf(selected).adjusted(-1, -1, 1, 1));
    }
    painter.restore();
}

// Under the days: what the shades stand for, a swatch and its counts for each step.
void TCalendarView::DrawLegend(QPainter &painter, const TGrid &grid) const
{
    const QFontMetricsF metrics(painter.font());
    const double top = grid.Origin.y() + 7 * grid.Pitch + Gap / 2;
    double left = grid.Origin.x();
    const auto write = [&](const QString &text) {
        const double textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(left, top, textWidth, metrics.height()), Qt::AlignVCenter, text);
        left += textWidth + Gap;
    };
    write(QStringLiteral("Äntwerten pro Dag:"));
    for (int level = 0; level < AnswerLevels; ++level) {
        painter.fillRect(QRectF(left, top + (metrics.height() - grid.Cell) / 2, grid.Cell,
                                grid.Cell),
                         LevelColour(level, palette()));
        left += grid.Cell + Gap / 2;
        write(LevelText(level));
    }
}

namespace {

// One day of the calendar, as its tooltip tells it.
class TDayAccessible : public TDrawnEntryAccessible<TCalendarView> {
public:
    TDayAccessible(TCalendarView *calendarView, int calendarDay)
        : TDrawnEntryAccessible(calendarView), day(calendarDay)
    {
    }

    bool isValid() const override { return view && day < view->ShownDays(); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !isValid())
            return QString();
        return CalendarDayText(view->Days()[static_cast<std::size_t>(day)]);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QRect cell = view->CellOf(day).toAlignedRect();
        return QRect(view->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = view->Selected() == day;
        state.focused = state.selected && view->hasFocus();
        state.invisible = !view->isVisible();
        return state;
    }

    int Day() const { return day; }

private:
    int day;
};

class TCalendarAccessible : public QAccessibleWidget {
public:
    explicit TCalendarAccessible(TCalendarView *view) : QAccessibleWidget(view, QAccessible::List)
    {
    }

    ~TCalendarAccessible() override
    {
        for (const QAccessible::Id entry : entries)
            QAccessible::deleteAccessibleInterface(entry);
    }

    int childCount() const override { return View()->ShownDays(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (entries.size() <= static_cast<std::size_t>(index))
            entries.push_back(QAccessible::registerAccessibleInterface(
                new TDayAccessible(View(), static_cast<int>(entries.size()))));
        return QAccessible::accessibleInterface(entries[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *entry = dynamic_cast<const TDayAccessible *>(child);
        return entry && entry->parent() == this && entry->isValid() ? entry->Day() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        return child(View()->DayAt(View()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface *focusChild() const override
    {
        return View()->hasFocus() ? child(View()->Selected()) : nullptr;
    }

private:
    TCalendarView *View() const { return static_cast<TCalendarView *>(widget()); }

    // The entries made so far, by their day; a day beyond those shown has none that is valid.
    mutable std::vector<QAccessible::Id> entries;
};

} // namespace

void InstallCalendarAccessible() { InstallAccessibleOf<TCalendarView, TCalendarAccessible>(); }
