// What the map shows over its plain picture and tells a screen reader.
#include "mapmarks.h"

#include "maptexts.h"
#include "quizrules.h"

namespace {

const TMapRegion &RegionAt(const std::vector<TMapRegion> &regions, std::int32_t index) {
    return regions[static_cast<std::size_t>(index)];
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
