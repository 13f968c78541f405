// The map's layer of what the learner remembers: in a quiz kind that asks communes, each
// commune filled by its card's recall now, or as still being learnt, never-asked ones grey and
// hatched; the choice of layer in the map window, its legend, and the lines it adds to the map's
// tooltip.
#pragma once

#include "communelink.h"
#include "entrynames.h"
#include "mapview.h"
#include "progressfigures.h"

#include <QObject>
#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TfMap;

// What the learner remembers of each region of the map in one kind, at one moment.
class TMapKnowledge {
public:
    // Recall by the parameters the scheduler schedules with.
    TMapKnowledge(std::int32_t kind, const std::vector<TItemCard> &cards, const TCommuneLink &link,
                  const TEntryNames &entryNames, TMilliseconds now,
                  const TSchedulerParameters &parameters);

    // In the order of the map's communes.
    std::vector<TCommuneFill> Fills() const;
    // "Erënnert: 84 %", or "Am Léieren" while it is learnt, and the due day, one a line; a line
    // that says so for one never asked.
    QString TipLines(std::int32_t region, const QTimeZone &zone) const;

private:
    std::vector<std::optional<TCard>> cardOfRegion;
    TMilliseconds now;
    TSchedulerParameters parameters;
};

// The kinds that ask communes and have cards, in their order.
std::vector<std::int32_t> KnowledgeKinds(const std::vector<TItemCard> &cards);

// Serves the map window's choice of layer: the cantons' colours, or what is remembered in one of
// the kinds with cards. Belongs to the map window.
class TKnowledgeLayer : public QObject {
    Q_OBJECT

public:
    // Reads the cards anew each time the layer is chosen or refreshed; null while there is no
    // store, which hides the choice.
    using TCardReader = std::function<std::optional<std::vector<TItemCard>>()>;
    // The parameters the scheduler schedules with, read with the cards.
    using TParametersReader = std::function<TSchedulerParameters()>;

    TKnowledgeLayer(TfMap *window, const TCommuneLink &link, const TEntryNames &entryNames,
                    TCardReader readCards, TParametersReader readParameters);

    // After an answer was recorded, or the store came or went.
    void Refresh();
    // While a question waits on the map the layer steps aside, the choice kept: a review asks
    // exactly the communes that have cards, which the layer would single out.
    void SetQuestionOnMap(bool waits);
    // The lines the tooltip of a region adds while the layer of a kind is shown; empty else.
    QString TipLines(std::int32_t region) const;

protected:
    // Return in the open list of layers chooses one: it is not the map window's Return, which
    // asks and answers.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LayerChosen(int entry);
    void ShowChoices(const std::vector<std::int32_t> &kinds);
    void Show(const std::optional<std::vector<TItemCard>> &cards);

    TfMap *window;
    const TCommuneLink &link;
    const TEntryNames &entryNames;
    TCardReader readCards;
    TParametersReader readParameters;
    // The kind each entry of the choice shows after the first, "Kantonen".
    std::vector<std::int32_t> entryKinds;
    std::optional<TMapKnowledge> shown;
    bool questionOnMap = false;
};
