// The drawing of the map: the communes in their cantons' colours, the borders, the canton
// names and the marks it is given; it forwards clicks and arrow keys.
#include "mapview.h"

#include "mapaccessible.h"
#include "mapdrawing.h"

#include "designlook.h"
#include "mapnames.h"
#include "namelayout.h"
#include "shippedmap.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor SelectionColour(0, 40, 160);
// The communes chosen for a neighbours question: the selection's blue, lighter than the commune
// asked and darker than any canton's ground.
const QColor PickedColour(80, 140, 240);

// How far, in pixels, a drawn border may stray from the true one: finer than the eye sees.
constexpr double DrawingTolerance = 0.4;
// Up to this many device pixels the plain map is kept as pictures, drawn once per size; a
// larger map is drawn afresh at every paint, so that its memory stays that of the window.
constexpr qint64 MostCachedPixels = 2'000'000;
// A notch of the wheel or a key zooms by this much, a double click by its square.
constexpr double ZoomStep = 1.4142135623730951; // two notches double the scale
// Over the cantons other than the one framed: they stay visible, but in the background.
const QColor FadedColour(255, 255, 255, 170);
// The widths of the marks' outlines, in the widget's pixels.
constexpr double StressedCantonWidth = 3.5;
constexpr double MarkedCommuneWidth = 2;
constexpr double SelectionWidth = 3;

// Where the pixels of the region may change when it is filled: its bounds and a pixel of
// smoothing about them, in whole device pixels.
QRect FilledRect(const TMapRegion &region, const QTransform &toView)
{
    return toView.mapRect(region.Bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
}

} // namespace

QBrush CommuneHatch() { return QBrush(QColor(120, 120, 120), Qt::BDiagPattern); }

TMapView::TMapView(QWidget *parent) : QWidget(parent), map(ShippedMap()) { InstallMapAccessible(); }

void TMapView::SetMarks(const TMapMarks &newMarks)
{
    marks = newMarks;
    namePlaced = false;
    update();
}

QPainterPath TMapView::CommuneArea(std::int32_t commune) const
{
    return RegionPath(drawn->Communes()[static_cast<std::size_t>(commune)]);
}

void TMapView::SetTipText(std::function<QString(std::int32_t)> tipText)
{
    tipTextOf = std::move(tipText);
}

// A commune chosen by the keys off the part of the map shown is brought into it.
void TMapView::SetSelected(std::int32_t commune)
{
    if (commune == selected)
        return;
    selected = commune;
    if (commune >= 0) {
        const QPointF label = map.Communes()[static_cast<std::size_t>(commune)].LabelPoint;
        if (!QRectF(rect()).contains(toView.map(label))) {
            zoom.Reveal(label);
            ZoomChanged();
        }
    }
    AnnounceMapSelection(this, commune);
}

QString TMapView::TipText(std::int32_t commune) const
{
    return commune >= 0 && tipTextOf ? tipTextOf(commune) : QString();
}

std::int32_t TMapView::CommuneAt(QPointF position) const
{
    return map.CommuneAt(toMap.map(position));
}

bool TMapView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    if (!ShowTip(CommuneAt(help->pos()), help->globalPos()))
        event->ignore();
    return true;
}

bool TMapView::ShowTip(std::int32_t commune, QPoint globalPosition)
{
    const QString tip = TipText(commune);
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // Data texts stay plain: the tip is the text escaped, never read as markup.
    QToolTip::showText(globalPosition, Qt::convertFromPlainText(tip), this);
    return true;
}

void TMapView::ShowTip(std::int32_t commune)
{
    const QPointF label = map.Communes()[static_cast<std::size_t>(commune)].LabelPoint;
    ShowTip(commune, mapToGlobal(toView.map(label).toPoint()));
}

// A new size shows the whole country, or the canton framed, as large as fits.
void TMapView::resizeEvent(QResizeEvent *event)
{
    zoom.SetView(map.Bounds(), MapArea());
    if (framedCanton >= 0)
        zoom.Frame(map.Cantons()[static_cast<std::size_t>(framedCanton)].Bounds);
    ZoomChanged();
    QWidget::resizeEvent(event);
}

void TMapView::ZoomChanged()
{
    toView = zoom.ToView();
    toMap = zoom.ToMap();
    update();
}

void TMapView::ZoomAt(QPointF point, double factor)
{
    zoom.ZoomAt(point, factor);
    ZoomChanged();
}

void TMapView::PanBy(QPointF delta)
{
    zoom.PanBy(delta);
    ZoomChanged();
}

void TMapView::ShowWholeCountry()
{
    zoom.Reset();
    ZoomChanged();
}

void TMapView::FrameCanton(std::int32_t canton)
{
    if (canton != framedCanton)
        picturesDrawn = false; // the fading changes
    framedCanton = canton;
    if (canton >= 0)
        zoom.Frame(map.Cantons()[static_cast<std::size_t>(canton)].Bounds);
    else
        zoom.Reset();
    ZoomChanged();
}

void TMapView::SetNamesShown(bool shown)
{
    if (shown == namesShown)
        return;
    namesShown = shown;
    shownNames.clear();
    namesPlacedBeside = -2;
    picturesDrawn = false;
    update();
}

QSize TMapView::DeviceSize() const { return size() * devicePixelRatioF(); }

bool TMapView::KeepsPictures() const
{
    const QSize pixels = DeviceSize();
    return qint64(pixels.width()) * pixels.height() <= MostCachedPixels;
}

// The map thinned to the points this size and zoom show; a pan keeps them.
void TMapView::PrepareDrawing()
{
    preparedSize = DeviceSize();
    preparedView = toView;
    if (!drawn || drawnScale != toView.m11() * devicePixelRatioF()) {
        drawnScale = toView.m11() * devicePixelRatioF();
        drawn = map.Simplified(DrawingTolerance / drawnScale);
        cantonAreas.clear();
        for (const TMapRegion &canton : drawn->Cantons())
            cantonAreas.push_back(RegionPath(canton));
    }
    if (cantonNames.empty()) {
        for (const TMapRegion &canton : map.Cantons())
            cantonNames.push_back(ShapedName(Text(canton.Name), MapNameFont(CantonNamePixels)));
    }
    const QFontMetricsF metrics(MapNameFont(CantonNamePixels));
    cantonOrigins.clear();
    cantonBoxes.clear();
    for (std::size_t canton = 0; canton < cantonNames.size(); ++canton) {
        const QString &name = cantonNames[canton].Name;
        cantonOrigins.push_back(
            CantonNameOrigin(metrics, name, toView.map(map.Cantons()[canton].LabelPoint)));
        cantonBoxes.push_back(NameBox(metrics, name, cantonOrigins.back()));
    }
    cantonOutlines.assign(cantonAreas.size(), TKeptOutline());
    communeOutline = selectionOutline = TKeptOutline();
    picturesDrawn = false;
    namesPlacedBeside = -2;
    namePlaced = false;
}

// The names that fit, the larger communes first, clear of the canton names and of the marked
// commune's name, which is written beside it in place of its own.
void TMapView::PlaceCommuneNames(const std::optional<TMarkedNamePlace> &markedPlace)
{
    namesPlacedBeside = marks.Commune;
    picturesDrawn = false;
    shownNames.clear();
    const QFontMetricsF metrics(MapNameFont(CommuneNamePixels, QFont::Normal));
    if (communeNames.empty()) {
        for (const TMapRegion &commune : map.Communes())
            communeNames.push_back(
                ShapedName(Text(commune.Name), MapNameFont(CommuneNamePixels, QFont::Normal)));
    }
    std::vector<QRectF> taken = cantonBoxes;
    if (markedPlace)
        taken.push_back(markedPlace->Box);
    std::vector<TNameLabel> labels;
    std::vector<std::int32_t> communeOf;
    for (std::size_t commune = 0; commune < communeNames.size(); ++commune) {
        if (static_cast<std::int32_t>(commune) == marks.Commune)
            continue;
        const TMapRegion &region = map.Communes()[commune];
        const QString &name = communeNames[commune].Name;
        labels.push_back(
            {NameBox(metrics, name, CantonNameOrigin(metrics, name, toView.map(region.LabelPoint))),
             RegionArea(region)});
        communeOf.push_back(static_cast<std::int32_t>(commune));
    }
    for (const std::int32_t label : PlaceNames(labels, taken, QRectF(rect())))
        shownNames.push_back(communeOf[static_cast<std::size_t>(label)]);
}

// The plain map's pictures, if this size keeps them.
void TMapView::DrawPictures()
{
    picturesDrawn = true;
    plainFills = plainLines = plainMap = QPixmap();
    if (!KeepsPictures())
        return;
    for (QPixmap *picture : {&plainFills, &plainLines, &plainMap}) {
        *picture = QPixmap(preparedSize);
        picture->setDevicePixelRatio(devicePixelRatioF());
    }
    plainLines.fill(Qt::transparent);
    {
        QPainter lines(&plainLines);
        DrawLinesAndNames(lines, {});
    }
    DrawPlainMap(QRect());
}

// The fills with the lines over them; the lines as they are, for new fills alone.
void TMapView::DrawPlainMap(const QRect &area)
{
    const QRect whole = area.isNull() ? rect() : area;
    {
        QPainter fills(&plainFills);
        fills.setClipRect(whole);
        fills.fillRect(whole, palette().color(QPalette::Base));
        DrawFills(fills, area);
    }
    const qreal ratio = devicePixelRatioF();
    const QRectF source(QRectF(whole).topLeft() * ratio, QRectF(whole).size() * ratio);
    QPainter plain(&plainMap);
    plain.setCompositionMode(QPainter::CompositionMode_Source);
    plain.drawPixmap(whole, plainFills, source);
    plain.setCompositionMode(QPainter::CompositionMode_SourceOver);
    plain.drawPixmap(whole, plainLines, source);
}

// The cantons in their colours, or each commune as its fill says.
void TMapView::DrawFills(QPainter &painter, const QRect &area) const
{
    const auto meetsArea = [&](const TMapRegion &region) {
        return area.isNull() || FilledRect(region, toView).intersects(area);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toView);
    const std::vector<TMapRegion> &cantons = drawn->Cantons();
    if (communeFills.empty()) {
        for (std::size_t canton = 0; canton < cantonAreas.size(); ++canton) {
            if (meetsArea(cantons[canton]))
                painter.fillPath(cantonAreas[canton], CantonColour(canton));
        }
    } else {
        // The hatch keeps its pixel spacing at any scale of the map.
        QBrush hatch = CommuneHatch();
        hatch.setTransform(toView.inverted());
        for (std::size_t commune = 0; commune < communeFills.size(); ++commune) {
            if (!meetsArea(drawn->Communes()[commune]))
                continue;
            const QPainterPath region = CommuneArea(static_cast<std::int32_t>(commune));
            painter.fillPath(region, communeFills[commune].Ground);
            if (communeFills[commune].Hatched)
                painter.fillPath(region, hatch);
        }
    }
    for (std::size_t canton = 0; framedCanton >= 0 && canton < cantonAreas.size(); ++canton) {
        if (static_cast<std::int32_t>(canton) != framedCanton && meetsArea(cantons[canton]))
            painter.fillPath(cantonAreas[canton], FadedColour);
    }
    painter.resetTransform();
}

QRectF TMapView::MapArea() const
{
    return QRectF(rect()).adjusted(MapMargin, MapMargin, -MapMargin, -MapMargin);
}

void TMapView::DrawLinesAndNames(QPainter &painter,
                                 const std::vector<std::int32_t> &hiddenNames) const
{
    DrawBorders(painter, *drawn, toView, devicePixelRatioF());
    for (std::size_t canton = 0; canton < cantonNames.size(); ++canton) {
        if (std::find(hiddenNames.begin(), hiddenNames.end(), std::int32_t(canton)) ==
            hiddenNames.end())
            DrawName(painter, cantonNames[canton], cantonOrigins[canton]);
    }
    const QFontMetricsF metrics(MapNameFont(CommuneNamePixels, QFont::Normal));
    for (const std::int32_t commune : shownNames) {
        const TShapedName &name = communeNames[static_cast<std::size_t>(commune)];
        const QPointF label = map.Communes()[static_cast<std::size_t>(commune)].LabelPoint;
        DrawName(painter, name, CantonNameOrigin(metrics, name.Name, toView.map(label)));
    }
}

// Where the marks' fills change the plain map, in the widget's pixels; empty for none.
QRect TMapView::MarkedRect() const
{
    QRect marked;
    if (marks.Canton >= 0)
        marked |= FilledRect(map.Cantons()[static_cast<std::size_t>(marks.Canton)], toView);
    for (const std::int32_t commune : {marks.Commune, marks.Asked}) {
        if (commune >= 0)
            marked |= FilledRect(map.Communes()[static_cast<std::size_t>(commune)], toView);
    }
    for (const std::vector<std::int32_t> *communes : {&marks.Picked, &marks.Found, &marks.Missed}) {
        for (const std::int32_t commune : *communes)
            marked |= FilledRect(map.Communes()[static_cast<std::size_t>(commune)], toView);
    }
    return marked & rect();
}

void TMapView::SetCommuneFills(std::vector<TCommuneFill> fills)
{
    Q_ASSERT(fills.empty() || fills.size() == map.Communes().size());
    const auto same = [](const TCommuneFill &a, const TCommuneFill &b) {
        return a.Ground == b.Ground && a.Hatched == b.Hatched;
    };
    // A recall that decays keeps its colour for a while: only the communes whose colour
    // changed are drawn again, or all where the layer comes or goes.
    QRect changed;
    if (fills.size() != communeFills.size())
        changed = rect();
    for (std::size_t commune = 0; changed != rect() && commune < fills.size(); ++commune) {
        if (!same(fills[commune], communeFills[commune]))
            changed |= FilledRect(map.Communes()[commune], toView) & rect();
    }
    if (changed.isNull())
        return;
    communeFills = std::move(fills);
    if (picturesDrawn && !plainMap.isNull() && preparedView == toView) {
        DrawPlainMap(changed);
        update(changed);
    } else {
        update();
    }
}

void TMapView::paintEvent(QPaintEvent *)
{
    if (preparedSize != DeviceSize() || preparedView != toView)
        PrepareDrawing();
    const std::optional<TMarkedNamePlace> &namePlace = MarkedNamePlace();
    if (namesShown && namesPlacedBeside != marks.Commune)
        PlaceCommuneNames(namePlace);
    if (!picturesDrawn)
        DrawPictures();
    const std::vector<std::int32_t> hiddenNames =
        namePlace ? namePlace->HiddenCantons : std::vector<std::int32_t>();
    QPainter painter(this);
    // The pictures hold every canton name: with some hidden the map is drawn afresh.
    if (KeepsPictures() && hiddenNames.empty()) {
        // The plain map, and where a mark is filled the fills drawn again, the mark's over them
        // and the lines over both.
        painter.drawPixmap(0, 0, plainMap);
        const QRect marked = MarkedRect();
        if (!marked.isEmpty()) {
            const qreal ratio = devicePixelRatioF();
            const QRectF source(QRectF(marked).topLeft() * ratio, QRectF(marked).size() * ratio);
            painter.drawPixmap(marked, plainFills, source);
            FillMarks(painter);
            painter.drawPixmap(marked, plainLines, source);
        }
    } else {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        DrawFills(painter, QRect());
        FillMarks(painter);
        DrawLinesAndNames(painter, hiddenNames);
    }
    OutlineMarks(painter);
    if (namePlace)
        DrawName(painter, markedName, namePlace->Origin);
}

// The fills go under the borders and the outlines over them, in the map's metres.
void TMapView::FillMarks(QPainter &painter) const
{
    const QColor &markColour = MarkColour(marks.Right);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toView);
    if (marks.Canton >= 0)
        painter.fillPath(cantonAreas[static_cast<std::size_t>(marks.Canton)], markColour);
    if (marks.Commune >= 0)
        painter.fillPath(CommuneArea(marks.Commune), markColour);
    if (marks.Asked >= 0)
        painter.fillPath(CommuneArea(marks.Asked), SelectionColour);
    const auto fillAll = [&](const std::vector<std::int32_t> &communes, const QColor &colour) {
        for (const std::int32_t commune : communes)
            painter.fillPath(CommuneArea(commune), colour);
    };
    fillAll(marks.Picked, PickedColour);
    fillAll(marks.Found, MarkColour(true));
    fillAll(marks.Missed, MarkColour(false));
    painter.resetTransform();
}

void TMapView::OutlineMarks(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (marks.StressedCanton >= 0) {
        const auto canton = static_cast<std::size_t>(marks.StressedCanton);
        painter.fillPath(KeptOutline(cantonOutlines[canton], marks.StressedCanton,
                                     cantonAreas[canton], StressedCantonWidth),
                         Qt::black);
    }
    if (marks.Commune >= 0)
        painter.fillPath(KeptOutline(communeOutline, marks.Commune, CommuneArea(marks.Commune),
                                     MarkedCommuneWidth),
                         Qt::black);
    if (marks.Outlined >= 0)
        painter.fillPath(KeptOutline(selectionOutline, marks.Outlined, CommuneArea(marks.Outlined),
                                     SelectionWidth),
                         SelectionColour);
    // Few, and only after a neighbours answer: not worth keeping.
    for (const std::int32_t commune : marks.WrongPicks)
        painter.fillPath(StrokedOutline(CommuneArea(commune), toView, SelectionWidth),
                         SelectionColour);
}

const QPainterPath &TMapView::KeptOutline(TKeptOutline &kept, std::int32_t region,
                                          const QPainterPath &area, double width) const
{
    if (kept.Region != region) {
        kept.Region = region;
        kept.Path = StrokedOutline(area, toView, width);
    }
    return kept.Path;
}

// Beside the marked commune, where it meets no canton name if it can, and covering as little
// of it as it can; none without a mark. Kept until the mark or the view changes.
const std::optional<TMarkedNamePlace> &TMapView::MarkedNamePlace()
{
    if (namePlaced)
        return namePlacement;
    namePlaced = true;
    namePlacement.reset();
    if (marks.Commune < 0)
        return namePlacement;
    const TMapRegion &commune = map.Communes()[static_cast<std::size_t>(marks.Commune)];
    const QFont font = MapNameFont(MarkedNamePixels);
    if (markedNameOf != marks.Commune) {
        markedName = ShapedName(Text(commune.Name), font);
        markedNameOf = marks.Commune;
    }
    namePlacement = PlaceMarkedName(
        QFontMetricsF(font), markedName.Name, toView.map(commune.LabelPoint), cantonBoxes,
        MapArea(), [&](QPointF point) { return RegionContains(commune, toMap.map(point)); });
    return namePlacement;
}

void TMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressedAt = draggedTo = event->position();
        dragging = false;
    }
    QWidget::mousePressEvent(event);
}

// A drag pans the map once it has gone farther than a click's jitter.
void TMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressedAt || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    dragging = dragging || (event->position() - *pressedAt).manhattanLength() >=
                               QApplication::startDragDistance();
    if (dragging) {
        PanBy(event->position() - draggedTo);
        draggedTo = event->position();
    }
}

// The end of a drag is no click.
void TMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (!dragging)
            emit communeClicked(CommuneAt(event->position()));
        pressedAt.reset();
        dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void TMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ZoomAt(event->position(), ZoomStep * ZoomStep);
    QWidget::mouseDoubleClickEvent(event);
}

void TMapView::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return QWidget::wheelEvent(event);
    ZoomAt(event->position(), std::pow(ZoomStep, notches));
}

void TMapView::keyPressEvent(QKeyEvent *event)
{
    const QPointF centre = QRectF(rect()).center();
    if (const std::optional<TMapDirection> direction = ArrowDirection(event->key()))
        emit arrowPressed(*direction);
    else if (event->key() == Qt::Key_Space)
        emit spacePressed();
    else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        ZoomAt(centre, ZoomStep);
    else if (event->key() == Qt::Key_Minus)
        ZoomAt(centre, 1 / ZoomStep);
    else if (event->key() == Qt::Key_0)
        ShowWholeCountry();
    else
        QWidget::keyPressEvent(event);
}

std::optional<TMapDirection> ArrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return TMapDirection::North;
    case Qt::Key_Right:
        return TMapDirection::East;
    case Qt::Key_Down:
        return TMapDirection::South;
    case Qt::Key_Left:
        return TMapDirection::West;
    default:
        return std::nullopt;
    }
}
