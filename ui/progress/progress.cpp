// The progress window: per quiz kind what is known of the whole country and how that changed in
// a week, what is seen, known and due, the study days of the last 52 weeks with the streak, the
// answers of the last thirty days and the cards due in the next fourteen.
#include "progress.h"
#include "ui_progress.h"

#include "keyboardplay.h"
#include "progressmodel.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "windowplacement.h"

#include <QHeaderView>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// Colours that read on a light and on a dark ground alike.
const QColor RightColour(46, 160, 67);
const QColor WrongColour(214, 57, 57);
const QColor DueColour(52, 120, 210);

const QString EmptyLine = QStringLiteral(
    "Nach näischt notéiert: beäntwert e puer Froen, da gesitt Dir hei, wat Dir scho wësst.");
const QString NoStoreLine = QStringLiteral(
    "De Fortschrëtt gëtt eréischt notéiert, wann Dir „Léieren“ → „Fortschrëtt notéieren“ "
    "ugeschalt hutt.");

// Due cards fall due with the clock alone: the window looks again this often while shown.
constexpr int RefreshInterval = 60 * 1000;

QString DayLabel(QDate day) { return day.toString(QStringLiteral("dd.MM.")); }

TPlot AnswersPlot(const std::vector<TDayAnswers> &days)
{
    TPlot plot{QStringLiteral("Äntwerten"),
               QStringLiteral("Dag"),
               {{QStringLiteral("richteg"), RightColour}, {QStringLiteral("falsch"), WrongColour}},
               {},
               7};
    for (const TDayAnswers &day : days)
        plot.Days.push_back({DayLabel(day.Day), {day.Right, day.Wrong}});
    return plot;
}

TPlot ForecastPlot(const std::vector<TDayCount> &days)
{
    // Questions, not cards: "Kaart" is the map.
    TPlot plot{QStringLiteral("Froen"),
               QStringLiteral("Dag"),
               {{QStringLiteral("fälleg"), DueColour}},
               {},
               2};
    for (const TDayCount &day : days)
        plot.Days.push_back({DayLabel(day.Day), {day.Count}});
    return plot;
}

QString Days(std::int32_t days)
{
    return days == 1 ? QStringLiteral("1 Dag") : QStringLiteral("%1 Deeg").arg(days);
}

QString StreakLine(const TStreaks &streaks)
{
    return QStringLiteral("%1 hannereneen studéiert, am längsten %2")
        .arg(Days(streaks.Current), Days(streaks.Longest));
}

// "Kantonen: 37 vun 100 Gemengen sécher, +5 an de leschte 7 Deeg"
QString KnownLine(const TKnownChange &kind)
{
    const bool communes = RulesOf(kind.Kind).AskedFrom == TAskedFrom::Communes;
    const std::int32_t change = kind.Known - kind.KnownWeekAgo;
    const QString sign = change > 0   ? QStringLiteral("+")
                         : change < 0 ? QStringLiteral("−")
                                      : QStringLiteral("±");
    return QStringLiteral("%1: %2 vun %3 %4 sécher, %5%6 an de leschte 7 Deeg")
        .arg(QString::fromStdString(KindName(kind.Kind)))
        .arg(kind.Known)
        .arg(kind.Items)
        .arg(communes ? QStringLiteral("Gemengen") : QStringLiteral("Kantonen"), sign)
        .arg(std::abs(change));
}

} // namespace

TfProgress::TfProgress(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(new Ui::TfProgress), model(new TProgressModel(this)),
      refreshTimer(new QTimer(this))
{
    ui->setupUi(this);
    CloseOnEscape(this);
    refreshTimer->setObjectName(QStringLiteral("tmProgressRefresh"));
    refreshTimer->setInterval(RefreshInterval);
    connect(refreshTimer, &QTimer::timeout, this, &TfProgress::refreshDue);
    QTableView *table = ui->tvProgress;
    table->setModel(model);
    // Every row one line high, taken once from the font; a few rows need no measuring.
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Its contents are its wish, not its least: on a screen with no room beside the quiz for the
    // whole table, the table scrolls rather than the window cover the quiz.
    table->setMinimumWidth(table->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 20);
    // Columns fitted to new rows, and widened only by the rows that change after an answer.
    connect(model, &QAbstractItemModel::modelReset, this, &TfProgress::FitColumns);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) {
                WidenColumnsTo(first.row(), last.row());
            });
}

TfProgress::~TfProgress() = default;

// Every row measured: the table's own fitting measures only the rows its view shows, and a view
// not shown yet shows few.
void TfProgress::FitColumns()
{
    QHeaderView *header = ui->tvProgress->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column)
        ui->tvProgress->setColumnWidth(column, header->sectionSizeHint(column));
    WidenColumnsTo(0, model->rowCount() - 1);
}

void TfProgress::WidenColumnsTo(int firstRow, int lastRow)
{
    QTableView *table = ui->tvProgress;
    const int gridLine = table->showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        int width = table->columnWidth(column);
        for (int row = firstRow; row <= lastRow; ++row)
            width = std::max(width,
                             table->sizeHintForIndex(model->index(row, column)).width() + gridLine);
        if (width != table->columnWidth(column))
            table->setColumnWidth(column, width);
    }
}

// Placed when first shown, at the size its first figures gave it.
void TfProgress::ShowInFront()
{
    if (!placed) {
        PlaceBesideMainWindow(this, parentWidget());
        placed = true;
    }
    show();
    raise();
    activateWindow();
}

void TfProgress::showEvent(QShowEvent *event)
{
    refreshTimer->start();
    QWidget::showEvent(event);
}

void TfProgress::hideEvent(QHideEvent *event)
{
    refreshTimer->stop();
    QWidget::hideEvent(event);
}

void TfProgress::ShowLine(const QString &line)
{
    ui->laProgress->setText(line);
    ui->laProgress->setVisible(!line.isEmpty());
    ui->saFigures->setVisible(line.isEmpty());
}

void TfProgress::ShowFigures(const TProgressFigures &figures)
{
    model->SetFigures(figures.Kinds);
    QTableView *table = ui->tvProgress;
    // Wide enough for the whole table, before the window is first shown.
    const QMargins margins = layout()->contentsMargins();
    const int tableWidth = table->horizontalHeader()->length() + 2 * table->frameWidth() +
                           margins.left() + margins.right();
    if (!placed && tableWidth > width())
        resize(std::min(tableWidth, parentWidget()->screen()->availableGeometry().width()),
               height());
    ui->pbAnswersPerDay->SetPlot(AnswersPlot(figures.AnswersPerDay));
    ui->pbForecast->SetPlot(ForecastPlot(figures.Forecast));
    ShowLine(figures.Kinds.empty() ? EmptyLine : QString());
}

void TfProgress::ShowStudy(const TStudyFigures &study, QDate today)
{
    QStringList known;
    for (const TKnownChange &kind : study.Known)
        known << KnownLine(kind);
    ui->laKnown->setText(known.join(QLatin1Char('\n')));
    ui->laKnown->setVisible(!known.isEmpty());
    ui->laStreak->setText(StreakLine(study.Streaks));
    ui->vwCalendar->SetDays(study.Calendar, today);
}

void TfProgress::ShowWithoutStore()
{
    model->SetFigures({});
    ShowLine(NoStoreLine);
}

void TfProgress::ShowUnreadable(const QString &path)
{
    model->SetFigures({});
    ShowLine(QStringLiteral("De Fortschrëtt ka grad net gelies ginn aus %1.").arg(path));
}
