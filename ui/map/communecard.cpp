// The card under the map: everything about the commune or canton last answered, or the commune
// looked at between questions, with links to its neighbours. It is empty while a question waits.
#include "communecard.h"

#include "designlook.h"
#include "emblemimage.h"
#include "flowlayout.h"
#include "maptexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Small beside the lines, large enough to tell the arms apart.
const QSize ArmsBox(32, 40);

QLabel *PlainLine(QWidget *parent, const char *name)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QLatin1String(name));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

// A button's text takes '&' for its access letter; a name from the data file never marks one.
QString ButtonCaption(const std::string &name)
{
    return Text(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

const std::string &NameOf(const std::vector<TMapRegion> &regions, std::int32_t index)
{
    return regions[static_cast<std::size_t>(index)].Name;
}

} // namespace

TCommuneCard::TCommuneCard(QWidget *parent)
    : QFrame(parent), arms(new QLabel(this)), status(PlainLine(this, "laMapStatus")),
      french(PlainLine(this, "laCardFrench")), area(PlainLine(this, "laCardArea")),
      neighbourRow(new QWidget(this)), neighbourCaption(PlainLine(neighbourRow, "laCardNeighbours"))
{
    arms->setObjectName(QStringLiteral("laCardArms"));
    arms->setTextFormat(Qt::PlainText);
    arms->setFixedSize(ArmsBox);
    arms->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    neighbourCaption->setWordWrap(false);
    auto *flow = new TFlowLayout(neighbourRow);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0); // the buttons have padding of their own
    flow->addWidget(neighbourCaption);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    grid->addWidget(arms, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(status, 0, 1);
    grid->addWidget(french, 1, 1);
    grid->addWidget(area, 2, 1);
    grid->addWidget(neighbourRow, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    Clear();
}

void TCommuneCard::SetTables(const TCommuneLink &communeLink, const TTownships &table,
                             const TCantonNames &cantonNames)
{
    link = &communeLink;
    communes = &table;
    cantons = &cantonNames;
}

void TCommuneCard::ShowCommune(std::int32_t commune)
{
    if (link)
        Show(commune, link->TownshipOf(commune));
}

void TCommuneCard::ShowTownship(std::int32_t township)
{
    if (link)
        Show(link->RegionOf(township), township);
}

// The table tells the ward and the inhabitants, the map the French name, area and neighbours;
// a commune the other lacks is told by what there is.
void TCommuneCard::Show(std::int32_t region, std::int32_t township)
{
    if (region < 0 && township < 0) {
        Clear();
        return;
    }
    const TCommuneMap &map = link->Map();
    const TMapRegion *onMap =
        region < 0 ? nullptr : &map.Communes()[static_cast<std::size_t>(region)];
    const TTownship *inTable =
        township < 0 ? nullptr : &(*communes)[static_cast<std::size_t>(township)];
    const std::string &name = inTable ? inTable->Name : onMap->Name;
    const std::string &canton = inTable ? inTable->Canton : onMap->Canton;
    const std::string &frenchName = onMap ? map.FrenchName(region) : std::string();
    ShowLines(inTable ? CommuneStatus(*inTable, GroupSeparator()) : MapCommuneStatus(name, canton),
              canton, frenchName.empty() || frenchName == name ? "" : FrenchNameLine(frenchName),
              onMap && map.AreaKm2(region) > 0 ? AreaLine(map.AreaKm2(region)) : "");
    ShowNeighbours(onMap ? map.Neighbours(region) : std::vector<std::int32_t>());
    Describe(name);
}

// The canton's sums are the table's communes in it, their area as the map has it.
void TCommuneCard::ShowCanton(std::int32_t canton)
{
    if (!link || canton < 0) {
        Clear();
        return;
    }
    const std::string &name = (*cantons)[static_cast<std::size_t>(canton)];
    std::int32_t count = 0;
    std::int64_t inhabitants = 0;
    double areaKm2 = 0;
    for (std::size_t township = 0; township < communes->size(); ++township) {
        const TTownship &commune = (*communes)[township];
        if (commune.Canton != name)
            continue;
        ++count;
        inhabitants += commune.Inhabitants;
        const std::int32_t region = link->RegionOf(static_cast<std::int32_t>(township));
        if (region >= 0)
            areaKm2 += link->Map().AreaKm2(region);
    }
    ShowLines(CantonStatus(name, count, inhabitants, GroupSeparator()), name, "",
              areaKm2 > 0 ? AreaLine(areaKm2) : "");
    ShowNeighbours({});
    Describe("Kanton " + name);
}

// An empty card keeps the height of the card it follows, so that the map above does not change
// its size, and draw itself afresh, from an answer to the next question; one that follows none
// takes no room.
void TCommuneCard::Clear()
{
    const int shownHeight = empty ? minimumHeight() : height();
    empty = true;
    arms->clear();
    arms->setAccessibleName(QString());
    arms->hide();
    for (QLabel *line : {status, french, area, neighbourCaption}) {
        line->clear();
        line->hide();
    }
    neighbours.clear();
    for (QToolButton *button : links) {
        button->setText(QString());
        button->setEnabled(false);
        button->hide();
    }
    neighbourRow->hide();
    setAccessibleName(QString());
    setAccessibleDescription(QString());
    setMinimumHeight(shownHeight);
    setHidden(shownHeight == 0);
}

void TCommuneCard::ShowLines(const std::string &statusLine, const std::string &canton,
                             const std::string &frenchLine, const std::string &areaLine)
{
    empty = false;
    setMinimumHeight(0);
    show();
    status->setText(Text(statusLine));
    status->show();
    french->setText(Text(frenchLine));
    french->setHidden(frenchLine.empty());
    area->setText(Text(areaLine));
    area->setHidden(areaLine.empty());
    ShowArms(canton);
}

void TCommuneCard::ShowArms(const std::string &canton)
{
    const auto [place, isNew] = armsOfCanton.try_emplace(canton);
    if (isNew)
        place->second = EmblemThumbnail(canton, ArmsBox);
    arms->setPixmap(place->second);
    arms->setAccessibleName(Text("Wope vum Kanton " + canton));
    // The column stays when a canton has no picture, so the lines do not move.
    arms->setVisible(true);
}

void TCommuneCard::ShowNeighbours(const std::vector<std::int32_t> &communesBeside)
{
    neighbours = communesBeside;
    neighbourCaption->setText(Text(NeighboursCaption()));
    neighbourCaption->show();
    for (std::size_t index = 0; index < std::max(links.size(), neighbours.size()); ++index) {
        QToolButton *button = Link(index);
        const bool used = index < neighbours.size();
        button->setText(used ? ButtonCaption(NameOf(link->Map().Communes(), neighbours[index]))
                             : QString());
        button->setEnabled(used);
        button->setVisible(used);
    }
    neighbourRow->setVisible(!neighbours.empty());
}

QToolButton *TCommuneCard::Link(std::size_t index)
{
    if (index < links.size())
        return links[index];
    auto *button = new QToolButton(neighbourRow);
    button->setObjectName(QStringLiteral("tbNeighbour%1").arg(index));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont underlined = button->font();
    underlined.setUnderline(true);
    button->setFont(underlined);
    neighbourRow->layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, index] {
        if (!empty && index < neighbours.size())
            emit neighbourChosen(neighbours[index]);
    });
    links.push_back(button);
    return button;
}

// A screen reader hears the card as one text: its lines, then its neighbours.
void TCommuneCard::Describe(const std::string &name)
{
    QStringList lines;
    for (const QLabel *line : {status, french, area})
        if (!line->text().isEmpty())
            lines << line->text();
    if (!neighbours.empty()) {
        QStringList names;
        for (const std::int32_t commune : neighbours)
            names << Text(NameOf(link->Map().Communes(), commune));
        lines << neighbourCaption->text() + QLatin1Char(' ') + names.join(QStringLiteral(", "));
    }
    setAccessibleName(Text(name));
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

// The card takes the height its lines need at its present width, as its smallest: the map gives
// way down to its own smallest, and the window grows only when even that leaves too little. As a
// height-for-width widget it would make the window as tall as the card is at the window's
// narrowest.
bool TCommuneCard::hasHeightForWidth() const { return false; }

QSize TCommuneCard::sizeHint() const
{
    return {QFrame::sizeHint().width(), layout()->totalHeightForWidth(width())};
}

void TCommuneCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
