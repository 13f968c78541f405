// Map baseline: a bare window of ours drawing the map's pre-built paths as plainly as Qt allows,
// made and shown by a menu command and then repainted; timed as the map probe times the map.
// It takes the map compiled in, thinned to its size as the map is, and paints, at every paint,
// the twelve cantons' fills, the thin borders, the canton borders and the canton names once
// each (no rim), on a white ground: no layers, no kept pictures, no marks.
// Usage: bench_bare_map POINTS, the points of the map's borders as bench_map counts them.
#include "mapfigures.h"
#include "paintpasses.h"
#include "shippedmap.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

int BorderPoints(const TCommuneMap &map)
{
    int points = 0;
    for (const QPolygonF &border : map.Borders())
        points += static_cast<int>(border.size());
    return points;
}

QPen Pen(const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

class TBareMapWindow : public QWidget {
public:
    explicit TBareMapWindow(QWidget *owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("fMap"));
        resize(420, 600);
        const TCommuneMap &map = ShippedMap();
        toView = MapToView(map.Bounds(), QRectF(rect()).adjusted(8, 8, -8, -8));
        drawn = map.Simplified(0.4 / toView.m11());
        for (const TMapRegion &canton : drawn.Cantons()) {
            QPainterPath &area = cantons.emplace_back();
            for (const QPolygonF &ring : canton.Rings)
                area.addPolygon(ring);
            names.push_back(QString::fromStdString(canton.Name));
        }
        font.setPixelSize(12);
        font.setBold(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toView);
        for (const QPainterPath &canton : cantons)
            painter.fillPath(canton, QColor(0xD8, 0xD8, 0xD8));
        painter.setPen(Pen(Qt::gray, 0.7));
        for (const QPolygonF &border : drawn.Borders())
            painter.drawPolyline(border);
        painter.setPen(Pen(Qt::darkGray, 1.6));
        for (const QPolygonF &border : drawn.CantonBorders())
            painter.drawPolyline(border);
        painter.resetTransform();
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (std::size_t canton = 0; canton < names.size(); ++canton)
            painter.drawText(toView.map(drawn.Cantons()[canton].LabelPoint), names[canton]);
    }

private:
    QTransform toView;
    TCommuneMap drawn = ShippedMap().Simplified(0);
    std::vector<QPainterPath> cantons;
    std::vector<QString> names;
    QFont font;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int points = argc == 2 ? std::atoi(argv[1]) : 0;
    if (points != BorderPoints(ShippedMap())) {
        std::fprintf(stderr, "usage: bench_bare_map POINTS (the map's %d border points)\n",
                     BorderPoints(ShippedMap()));
        return EXIT_FAILURE;
    }
    TOwnerWindow owner;
    TBareMapWindow *window = nullptr;
    TPaintPasses passes(QStringLiteral("fMap"));
    TMapFigures figures;
    const auto command = [&] {
        window = new TBareMapWindow(&owner);
        window->show();
    };
    const auto repaint = [&] {
        window->update();
        return true;
    };
    if (!TimePasses(passes, command, repaint, figures))
        return EXIT_FAILURE;
    figures.Points = points;
    figures.Print();
    return EXIT_SUCCESS;
}
