// Map floor: what any widget showing the map's pixels must pay, timed as the map probe times the
// map. Everything that can be made before is made before the menu command: the map taken from
// its tables and thinned to the view's size, the canton paths, the names shaped and placed, and
// for each mark its path, its outlines stroked and its name shaped and placed. The command then
// makes a bare window of the map window's size with one child at the map view's place, whose
// first paint draws the plain map as the map does (white ground, the twelve cantons' fills, the
// thin and the canton borders, the twelve canton names with their rims). After it the child
// keeps that picture, and each repaint pastes it and draws one mark over it: the commune filled
// in the mark's colour, its outline and its canton's stressed outline filled, its name beside it.
// Usage: bench_floor_map X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT, the map view's geometry in
// its window and the window's size as bench_map prints them.
#include "designlook.h"
#include "mapdrawing.h"
#include "mapfigures.h"
#include "mapnames.h"
#include "mapzoom.h"
#include "paintpasses.h"
#include "shippedmap.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// As many marks as bench_map answers questions, spread over the communes.
constexpr int MarkedCommunes = TMapFigures::Answers;

struct TFloorMark {
    QPainterPath Area;
    QPainterPath Outline;
    QPainterPath CantonOutline;
    TShapedName Name;
    QPointF NameOrigin;
    bool Right = false;
};

// The map's drawing made before the window: in the view's pixels wherever it can be.
struct TFloorDrawing {
    TFloorDrawing(const TCommuneMap &map, QSize size)
    {
        TMapZoom zoom;
        zoom.SetView(
            map.Bounds(),
            QRectF(QPointF(), QSizeF(size)).adjusted(MapMargin, MapMargin, -MapMargin, -MapMargin));
        toView = zoom.ToView();
        drawn.emplace(map.Simplified(0.4 / toView.m11()));
        const QFont cantonFont = MapNameFont(CantonNamePixels);
        const QFontMetricsF cantonMetrics(cantonFont);
        std::vector<QRectF> cantonBoxes;
        for (const TMapRegion &canton : drawn->Cantons()) {
            cantonAreas.push_back(RegionPath(canton));
            names.push_back(ShapedName(QString::fromStdString(canton.Name), cantonFont));
            origins.push_back(
                CantonNameOrigin(cantonMetrics, names.back().Name, toView.map(canton.LabelPoint)));
            cantonBoxes.push_back(NameBox(cantonMetrics, names.back().Name, origins.back()));
        }
        const QFont markFont = MapNameFont(MarkedNamePixels);
        const QRectF area =
            QRectF(QPointF(), QSizeF(size)).adjusted(MapMargin, MapMargin, -MapMargin, -MapMargin);
        const QTransform toMap = toView.inverted();
        const std::size_t communes = drawn->Communes().size();
        for (int mark = 0; mark < MarkedCommunes; ++mark) {
            const TMapRegion &commune =
                drawn->Communes()[static_cast<std::size_t>(mark) * communes / MarkedCommunes];
            const auto canton = static_cast<std::size_t>(map.CantonNamed(commune.Canton));
            TFloorMark &floorMark = marks.emplace_back();
            floorMark.Area = toView.map(RegionPath(commune));
            floorMark.Outline = StrokedOutline(RegionPath(commune), toView, 2);
            floorMark.CantonOutline = StrokedOutline(cantonAreas[canton], toView, 3.5);
            floorMark.Name = ShapedName(QString::fromStdString(commune.Name), markFont);
            floorMark.NameOrigin =
                PlaceMarkedName(
                    QFontMetricsF(markFont), floorMark.Name.Name, toView.map(commune.LabelPoint),
                    cantonBoxes, area,
                    [&](QPointF point) { return RegionContains(commune, toMap.map(point)); })
                    .Origin;
            floorMark.Right = mark % 2 == 0;
        }
    }

    void DrawPlainMap(QPainter &painter, QSize size) const
    {
        painter.fillRect(QRect(QPoint(), size), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toView);
        for (std::size_t canton = 0; canton < cantonAreas.size(); ++canton)
            painter.fillPath(cantonAreas[canton], CantonColour(canton));
        painter.resetTransform();
        DrawBorders(painter, *drawn, toView, 1);
        for (std::size_t canton = 0; canton < names.size(); ++canton)
            DrawName(painter, names[canton], origins[canton]);
    }

    void DrawMark(QPainter &painter, const TFloorMark &mark) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(mark.Area, MarkColour(mark.Right));
        painter.fillPath(mark.CantonOutline, Qt::black);
        painter.fillPath(mark.Outline, Qt::black);
        DrawName(painter, mark.Name, mark.NameOrigin);
    }

    QTransform toView;
    std::optional<TCommuneMap> drawn;
    std::vector<QPainterPath> cantonAreas;
    std::vector<TShapedName> names;
    std::vector<QPointF> origins;
    std::vector<TFloorMark> marks;
};

// Draws the plain map at its first paint, then keeps it and pastes it under the mark.
class TFloorView : public QWidget {
public:
    TFloorView(const TFloorDrawing &made, QWidget *parent) : QWidget(parent), drawing(made) {}

    // The picture kept of the plain map, drawn after the first showing and not timed.
    void KeepPicture()
    {
        kept = QPixmap(size());
        QPainter painter(&kept);
        drawing.DrawPlainMap(painter, size());
    }

    void Mark(std::size_t mark)
    {
        marked = mark;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (kept.isNull()) {
            drawing.DrawPlainMap(painter, size());
            return;
        }
        painter.drawPixmap(0, 0, kept);
        if (marked)
            drawing.DrawMark(painter, drawing.marks[*marked]);
    }

private:
    const TFloorDrawing &drawing;
    QPixmap kept;
    std::optional<std::size_t> marked;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: bench_floor_map X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT\n");
        return EXIT_FAILURE;
    }
    const QRect viewPlace(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                          std::atoi(argv[4]));
    const QSize windowSize(std::atoi(argv[5]), std::atoi(argv[6]));
    TOwnerWindow owner;
    const TFloorDrawing drawing(ShippedMap(), viewPlace.size());
    TFloorView *view = nullptr;
    TPaintPasses passes(QStringLiteral("fMap"));
    TMapFigures figures;
    const auto command = [&] {
        auto *window = new QWidget(&owner, Qt::Window);
        window->setObjectName(QStringLiteral("fMap"));
        window->resize(windowSize);
        view = new TFloorView(drawing, window);
        view->setGeometry(viewPlace);
        window->show();
    };
    std::size_t marked = 0;
    const auto repaint = [&] {
        if (marked == 0)
            view->KeepPicture();
        view->Mark(marked++);
        return true;
    };
    if (!TimePasses(passes, command, repaint, figures))
        return EXIT_FAILURE;
    figures.Print();
    return EXIT_SUCCESS;
}
