// The map's layer of what the learner remembers: in a quiz kind that asks communes, each
// commune filled by its card's recall now, or as still being learnt, never-asked ones grey and
// hatched; the choice of layer in the map window, its legend, and the lines it adds to the map's
// tooltip.
#include "knowledgelayer.h"

#include "clock.h"
#include "mapwindow.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "recallscale.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>

namespace {

const QString CantonLayer = QStringLiteral("Kantonen");
const QString KnowledgeLayerPrefix = QStringLiteral("Wat ech weess: ");

bool AsksCommunes(std::int32_t kind) { return RulesOf(kind).AskedFrom == TAskedFrom::Communes; }

// "elo" for a card due already, "haut" for one due later today, else its day.
QString DueDay(TMilliseconds due, TMilliseconds now, const QTimeZone &zone)
{
    if (due <= now)
        return QStringLiteral("elo");
    const QDate day = QDateTime::fromMSecsSinceEpoch(due, zone).date();
    if (day == QDateTime::fromMSecsSinceEpoch(now, zone).date())
        return QStringLiteral("haut");
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TMapKnowledge::TMapKnowledge(std::int32_t kind, const std::vector<TItemCard> &cards,
                             const TCommuneLink &link, const TEntryNames &entryNames,
                             TMilliseconds moment, const TSchedulerParameters &inUse)
    : cardOfRegion(link.Map().Communes().size()), now(moment), parameters(inUse)
{
    for (const TItemCard &card : cards) {
        if (card.Kind != kind || card.Card.State == TCardState::New)
            continue;
        const std::int32_t township = entryNames.EntryOf(kind, card.Item);
        const std::int32_t region = township < 0 ? -1 : link.RegionOf(township);
        if (region >= 0)
            cardOfRegion[static_cast<std::size_t>(region)] = card.Card;
    }
}

std::vector<TCommuneFill> TMapKnowledge::Fills() const
{
    std::vector<TCommuneFill> fills;
    fills.reserve(cardOfRegion.size());
    for (const std::optional<TCard> &card : cardOfRegion)
        fills.push_back(KnowledgeFill(card, now, parameters));
    return fills;
}

QString TMapKnowledge::TipLines(std::int32_t region, const QTimeZone &zone) const
{
    const std::optional<TCard> &card = cardOfRegion[static_cast<std::size_t>(region)];
    if (!card)
        return QStringLiteral("Nach net gefrot");
    const std::optional<double> recall = RecallShown(*card, now, parameters);
    const QString standing = recall ? QStringLiteral("Erënnert: %1 %").arg(qRound(*recall * 100))
                                    : QStringLiteral("Am Léieren");
    return standing + QStringLiteral("\nFälleg: ") + DueDay(card->Due, now, zone);
}

std::vector<std::int32_t> KnowledgeKinds(const std::vector<TItemCard> &cards)
{
    std::vector<std::int32_t> kinds;
    for (std::int32_t kind = 1; kind <= static_cast<std::int32_t>(QuizTitles.size()); ++kind) {
        const bool hasCards = std::any_of(cards.begin(), cards.end(), [kind](const TItemCard &c) {
            return c.Kind == kind && c.Card.State != TCardState::New;
        });
        if (hasCards && AsksCommunes(kind))
            kinds.push_back(kind);
    }
    return kinds;
}

TKnowledgeLayer::TKnowledgeLayer(TfMap *mapWindow, const TCommuneLink &communeLink,
                                 const TEntryNames &names, TCardReader cardReader,
                                 TParametersReader parametersReader)
    : QObject(mapWindow), window(mapWindow), link(communeLink), entryNames(names),
      readCards(std::move(cardReader)), readParameters(std::move(parametersReader))
{
    connect(window->LayerChoice(), &QComboBox::activated, this, &TKnowledgeLayer::LayerChosen);
    window->LayerChoice()->view()->installEventFilter(this);
    // The legend keeps its room while hidden, so that showing it never resizes the map.
    QSizePolicy keepsRoom = window->Legend()->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    window->Legend()->setSizePolicy(keepsRoom);
    Refresh();
}

bool TKnowledgeLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepted, the key goes to the list, which closes on it, and to no shortcut.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return QObject::eventFilter(watched, event);
}

void TKnowledgeLayer::Refresh()
{
    const std::optional<std::vector<TItemCard>> cards = readCards();
    window->LayerRow()->setVisible(cards.has_value());
    ShowChoices(cards ? KnowledgeKinds(*cards) : std::vector<std::int32_t>());
    Show(cards);
}

void TKnowledgeLayer::SetQuestionOnMap(bool waits)
{
    if (waits == questionOnMap)
        return;
    questionOnMap = waits;
    Show(waits ? std::nullopt : readCards());
}

// Keeps the kind chosen where it still has cards; the cantons' colours otherwise. The same
// kinds leave the list as it is, also open.
void TKnowledgeLayer::ShowChoices(const std::vector<std::int32_t> &kinds)
{
    QComboBox *choice = window->LayerChoice();
    if (choice->count() > 0 && kinds == entryKinds)
        return;
    const int chosen = choice->currentIndex();
    const std::int32_t chosenKind =
        chosen > 0 ? entryKinds[static_cast<std::size_t>(chosen - 1)] : 0;
    entryKinds = kinds;
    choice->clear();
    choice->addItem(CantonLayer);
    for (const std::int32_t kind : kinds) {
        choice->addItem(KnowledgeLayerPrefix + QString::fromStdString(KindName(kind)));
        if (kind == chosenKind)
            choice->setCurrentIndex(choice->count() - 1);
    }
}

void TKnowledgeLayer::LayerChosen(int)
{
    Show(readCards());
    window->View()->setFocus(); // the arrow keys go on choosing on the map
}

void TKnowledgeLayer::Show(const std::optional<std::vector<TItemCard>> &cards)
{
    const int entry = window->LayerChoice()->currentIndex();
    if (entry <= 0 || !cards || questionOnMap) {
        shown.reset();
        window->View()->SetCommuneFills({});
    } else {
        shown.emplace(entryKinds[static_cast<std::size_t>(entry - 1)], *cards, link, entryNames,
                      TClock::Now(), readParameters());
        window->View()->SetCommuneFills(shown->Fills());
    }
    window->Legend()->setVisible(shown.has_value());
}

QString TKnowledgeLayer::TipLines(std::int32_t region) const
{
    return shown ? shown->TipLines(region, QTimeZone::systemTimeZone()) : QString();
}
