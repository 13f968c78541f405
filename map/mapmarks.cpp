// What the map shows over its plain picture and tells a screen reader.
#include "mapmarks.h"

#include "maptexts.h"
#include "namesets.h"
#include "quizrules.h"

#include <algorithm>

namespace {

const TMapRegion &RegionAt(const std::vector<TMapRegion> &regions, std::int32_t index) {
    return regions[static_cast<std::size_t>(index)];
}

std::vector<std::string> NamesOf(const std::vector<std::int32_t> &regions, const TCommuneMap &map) {
    std::vector<std::string> names;
    for (const std::int32_t region : regions)
        names.push_back(RegionAt(map.Communes(), region).Name);
    return names;
}

bool Holds(const std::vector<std::int32_t> &regions, std::int32_t region) {
    return std::find(regions.begin(), regions.end(), region) != regions.end();
}

TMapShowing NeighboursAnswerShowing(const TJudgedQuestion &judged, std::int32_t askedRegion,
                                    const TCommuneMap &map) {
    TMapShowing showing;
    TMapMarks &marks = showing.Marks;
    marks.Right = judged.Correct;
    marks.Asked = askedRegion;
    if (askedRegion < 0)
        return showing;
    std::vector<std::int32_t> chosen;
    for (const std::string &name : judged.GivenSet)
        chosen.push_back(map.CommuneNamed(name));
    const std::vector<std::int32_t> &neighbours = map.Neighbours(askedRegion);
    for (const std::int32_t neighbour : neighbours)
        (Holds(chosen, neighbour) ? marks.Found : marks.Missed).push_back(neighbour);
    for (const std::int32_t region : chosen) {
        if (region >= 0 && !Holds(neighbours, region))
            marks.WrongPicks.push_back(region);
    }
    showing.Description = NeighboursVerdictDescription(
        judged.Correct, ReadingOrder(NamesOf(neighbours, map)), judged.GivenSet);
    return showing;
}

} // namespace

TMapShowing AnswerShowing(const TJudgedQuestion &judged, std::int32_t chosenRegion,
                          const TCommuneLink &link) {
    TMapShowing showing;
    TMapMarks &marks = showing.Marks;
    marks.Right = judged.Correct;
    if (judged.Kind == EmblemQuiz) {
        marks.Canton = link.OutlineOf(judged.Entry);
        if (marks.Canton >= 0)
            showing.Description = MarkDescription(std::string(), judged.Question);
        return showing;
    }
    if (judged.Kind == NeighbourQuiz)
        return NeighboursAnswerShowing(judged, link.RegionOf(judged.Entry), link.Map());
    marks.Commune = link.RegionOf(judged.Entry);
    if (judged.Kind == MapQuiz && !judged.Correct)
        marks.Outlined = chosenRegion;
    if (marks.Commune < 0)
        return showing;
    const TMapRegion &commune = RegionAt(link.Map().Communes(), marks.Commune);
    if (judged.Kind != MapQuiz) {
        showing.Description = MarkDescription(commune.Name, commune.Canton);
        marks.StressedCanton = link.OutlineAround(marks.Commune);
    } else {
        // The learner answered on the map: it says the verdict where their focus is.
        showing.Description =
            MapVerdictDescription(judged.Correct, commune.Name, commune.Canton, judged.Given);
    }
    return showing;
}

TMapShowing SelectionShowing(std::int32_t chosenRegion, const TCommuneMap &map) {
    TMapShowing showing;
    if (chosenRegion < 0)
        return showing;
    showing.Marks.Outlined = chosenRegion;
    showing.Description = SelectionDescription(RegionAt(map.Communes(), chosenRegion).Name);
    return showing;
}

TMapShowing AskedShowing(std::int32_t askedRegion) {
    TMapShowing showing;
    if (askedRegion < 0)
        return showing;
    showing.Marks.Asked = askedRegion;
    showing.Description = AskedDescription();
    return showing;
}

TMapShowing PickingShowing(std::int32_t askedRegion, const std::vector<std::int32_t> &picked,
                           std::int32_t reached, const TCommuneMap &map) {
    TMapShowing showing = AskedShowing(askedRegion);
    showing.Marks.Picked = picked;
    showing.Marks.Outlined = reached;
    if (!picked.empty())
        showing.Description +=
            " " + SelectionDescription(ListedNames(ReadingOrder(NamesOf(picked, map))));
    return showing;
}
