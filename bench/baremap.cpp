// Map baseline: a bare window of ours drawing as many points as the map's borders have, in one
// antialiased line a pixel wide, made and shown by a menu command and then repainted; timed as
// the map probe times the map. Usage: bench_bare_map POINTS
#include "mapfigures.h"
#include "paintpasses.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A closed figure of the given number of points filling the window, about as long in all as
// the map's borders are at this size.
class TPointsWindow : public QWidget {
public:
    TPointsWindow(int points, QWidget *owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("fMap"));
        resize(420, 600);
        constexpr double TwoPi = 6.283185307179586;
        for (int point = 0; point < points; ++point) {
            const double t = TwoPi * point / points;
            line << QPointF(210 + 200 * std::sin(7 * t), 300 + 280 * std::sin(9 * t));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        QPen pen(Qt::darkGray, 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }

private:
    QPolygonF line;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int points = argc == 2 ? std::atoi(argv[1]) : 0;
    if (points < 2) {
        std::fprintf(stderr, "usage: bench_bare_map POINTS (2 or more)\n");
        return EXIT_FAILURE;
    }
    QWidget owner;
    owner.resize(478, 365);
    owner.show();
    TPointsWindow *window = nullptr;
    QAction command(&owner);
    QObject::connect(&command, &QAction::triggered, [&] {
        window = new TPointsWindow(points, &owner);
        window->show();
    });

    TPaintPasses passes(QStringLiteral("fMap"));
    TMapFigures figures;
    const double start = passes.Now();
    command.trigger();
    if (!passes.WaitFor(1))
        return EXIT_FAILURE;
    figures.FirstShowing = passes.End(0) - start;
    for (double &repaint : figures.Repaints) {
        window->update();
        if (!passes.WaitFor(passes.Count() + 1))
            return EXIT_FAILURE;
        repaint = passes.End(passes.Count() - 1) - passes.Start(passes.Count() - 1);
    }
    figures.Points = points;
    figures.Print();
    return EXIT_SUCCESS;
}
