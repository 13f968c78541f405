// The drawing of the map: the communes in their cantons' colours, the borders, the canton
// names and the marks it is given; it forwards clicks and arrow keys.
#pragma once

#include "communemap.h"
#include "mapdrawing.h"
#include "mapmarks.h"
#include "mapnames.h"
#include "mapzoom.h"

#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How the plain map fills one commune: a ground colour and, for those set apart, a hatch over it.
struct TCommuneFill {
    QColor Ground;
    bool Hatched = false;
};

// The hatch over a commune set apart, also for a legend to show.
QBrush CommuneHatch();

// The direction of an arrow key; none for another key.
std::optional<TMapDirection> ArrowDirection(int key);

// A mark's outline stroked for one view, and the region it outlines (-1 for none yet).
struct TKeptOutline {
    std::int32_t Region = -1;
    QPainterPath Path;
};

class TMapView : public QWidget {
    Q_OBJECT

public:
    // Reads the shipped map, if that has not been done yet.
    explicit TMapView(QWidget *parent = nullptr);

    const TCommuneMap &Map() const { return map; }
    const TMapMarks &Marks() const { return marks; }
    void SetMarks(const TMapMarks &newMarks);
    // Fills each commune of the map as given, in the order of its communes, in place of the
    // cantons' colours; none given brings the cantons' colours back.
    void SetCommuneFills(std::vector<TCommuneFill> fills);
    // The tooltip for the commune pointed at; an empty text shows none.
    void SetTipText(std::function<QString(std::int32_t commune)> tipText);
    // From the map's metres to this widget's pixels.
    const QTransform &ToView() const { return toView; }

    // The commune that a screen reader hears as the map's selected one, -1 for none: the map
    // quiz's choice, or while no question waits the one looked at by the keyboard.
    void SetSelected(std::int32_t commune);
    std::int32_t Selected() const { return selected; }
    // The tooltip's text for the commune, which its entry for a screen reader says too.
    QString TipText(std::int32_t commune) const;
    // Shows the commune's tooltip at its label point, as pointing at it would.
    void ShowTip(std::int32_t commune);

    // Zoom and pan; the wheel, a drag, a double click and the keys +, - and 0 do the same.
    // Borders keep their width and names their size at any zoom.
    double Zoom() const { return zoom.Zoom(); }
    void ZoomAt(QPointF point, double factor);
    void PanBy(QPointF delta);
    // Back to the whole country, as large as fits.
    void ShowWholeCountry();
    // The canton framed as large as fits, the rest of the country faded; -1 for the whole
    // country, nothing faded.
    void FrameCanton(std::int32_t canton);
    std::int32_t FramedCanton() const { return framedCanton; }

    // Every commune's name where it fits beside the others, the canton names and the marked
    // commune's name.
    void SetNamesShown(bool shown);
    bool NamesShown() const { return namesShown; }
    // The communes whose names the map shows now, each centred on its label point as a canton's
    // name is, in MapNameFont(CommuneNamePixels, QFont::Normal).
    const std::vector<std::int32_t> &ShownNames() const { return shownNames; }

signals:
    // A click on a commune, or outside the country (-1).
    void communeClicked(std::int32_t commune);
    void arrowPressed(TMapDirection direction);
    // Space, which chooses the commune the arrow keys have reached where a question takes several.
    void spacePressed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::int32_t CommuneAt(QPointF position) const;
    // Whether there was a tip to show.
    bool ShowTip(std::int32_t commune, QPoint globalPosition);
    QSize DeviceSize() const;
    bool KeepsPictures() const;
    void PrepareDrawing();
    void ZoomChanged();
    void PlaceCommuneNames(const std::optional<TMarkedNamePlace> &markedPlace);
    void DrawPictures();
    // The plain map drawn again where its fills may have changed; a null area for all of it.
    void DrawPlainMap(const QRect &area);
    // The fills that may change a pixel of the area; a null area for all of them.
    void DrawFills(QPainter &painter, const QRect &area) const;
    QRectF MapArea() const;
    // Leaves out the canton names given by their indexes.
    void DrawLinesAndNames(QPainter &painter, const std::vector<std::int32_t> &hiddenNames) const;
    QRect MarkedRect() const;
    void FillMarks(QPainter &painter) const;
    void OutlineMarks(QPainter &painter);
    // The region's outline of that width, stroked unless it is kept already for this view.
    const QPainterPath &KeptOutline(TKeptOutline &kept, std::int32_t region,
                                    const QPainterPath &area, double width) const;
    const std::optional<TMarkedNamePlace> &MarkedNamePlace();

    QPainterPath CommuneArea(std::int32_t commune) const;

    const TCommuneMap &map;
    // The map with as many points as the widget's size can show.
    std::optional<TCommuneMap> drawn;
    std::vector<QPainterPath> cantonAreas;
    // The size in device pixels and the transform that the drawing was prepared for, and the
    // scale the drawn map was thinned for.
    QSize preparedSize;
    QTransform preparedView;
    double drawnScale = 0;
    // The plain map at the widget's size, while that is not too large: its fills alone, under
    // the marks' fills; the borders and canton names on a clear ground, over them; and the
    // whole plain map.
    bool picturesDrawn = false;
    QPixmap plainFills;
    QPixmap plainLines;
    QPixmap plainMap;
    // The marks' outlines stroked at this view when first drawn, so that a repaint only fills
    // them: each canton's stressed border, the marked commune's and the selection's last one.
    std::vector<TKeptOutline> cantonOutlines;
    TKeptOutline communeOutline;
    TKeptOutline selectionOutline;
    std::vector<TShapedName> cantonNames;
    // Where the canton names are written at this size: their base lines' left ends, their boxes.
    std::vector<QPointF> cantonOrigins;
    std::vector<QRectF> cantonBoxes;
    TShapedName markedName;
    std::int32_t markedNameOf = -1; // the commune whose name markedName is
    bool namePlaced = false;        // namePlacement is that of the marks in this view
    std::optional<TMarkedNamePlace> namePlacement;
    TMapZoom zoom;
    QTransform toView;
    QTransform toMap;
    std::int32_t framedCanton = -1;
    bool namesShown = false;
    std::vector<TShapedName> communeNames; // shaped when first shown
    std::vector<std::int32_t> shownNames;
    std::int32_t namesPlacedBeside = -2; // the marked commune they were placed for; -2 for none
    // A press of the left button, and where a drag that pans the map has reached.
    std::optional<QPointF> pressedAt;
    QPointF draggedTo;
    bool dragging = false;
    TMapMarks marks;
    std::vector<TCommuneFill> communeFills;
    std::function<QString(std::int32_t)> tipTextOf;
    std::int32_t selected = -1;
};
