// The drawing of the map: the communes in their cantons' colours, the borders, the canton
// names and the marks it is given; it forwards clicks and arrow keys.
#pragma once

#include "communemap.h"

#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the map shows over its plain picture, as indexes into the map's communes and cantons;
// -1 for none.
struct TMapMarks {
    std::int32_t Commune = -1; // filled in the mark's colour and outlined, its name beside it
    std::int32_t Canton = -1;  // filled in the mark's colour
    std::int32_t StressedCanton = -1; // its border drawn stronger
    bool Right = false;               // the mark's colour: the feedback line's lime, or its red
    std::int32_t Outlined = -1;       // outlined in a colour that is no mark's: a selection
};

class TMapView : public QWidget {
    Q_OBJECT

public:
    // Reads the shipped map, if that has not been done yet.
    explicit TMapView(QWidget *parent = nullptr);

    const TCommuneMap &Map() const { return map; }
    const TMapMarks &Marks() const { return marks; }
    void SetMarks(const TMapMarks &newMarks);
    // The tooltip for the commune pointed at; an empty text shows none.
    void SetTipText(std::function<QString(std::int32_t commune)> tipText);
    // From the map's metres to this widget's pixels.
    const QTransform &ToView() const { return toView; }

signals:
    // A click on a commune, or outside the country (-1).
    void communeClicked(std::int32_t commune);
    void arrowPressed(TMapDirection direction);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::int32_t CommuneAt(QPointF position) const;
    void DrawPlainMap();
    void FillMarks(QPainter &painter) const;
    void OutlineMarks(QPainter &painter) const;
    void DrawMarkedName(QPainter &painter) const;

    QPainterPath CommuneArea(std::int32_t commune) const;

    const TCommuneMap &map;
    // The map with as many points as the widget's size can show.
    std::optional<TCommuneMap> drawn;
    std::vector<QPainterPath> cantonAreas;
    // The plain map at the widget's size, drawn again only when that changes: the fills, and
    // over the marks' fills the borders and canton names on a clear ground.
    QPixmap plainFills;
    QPixmap plainLines;
    QTransform toView;
    QTransform toMap;
    TMapMarks marks;
    std::function<QString(std::int32_t)> tipTextOf;
};
