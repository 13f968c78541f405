// What the map shows over its plain picture and tells a screen reader: the mark of the last
// answer, or the commune chosen for a waiting map-quiz question. Free of widgets.
#pragma once

#include "communelink.h"
#include "judgedquestion.h"

#include <cstdint>
#include <string>
#include <vector>

// Indexes into the map's communes and cantons; -1 for none.
struct TMapMarks {
    std::int32_t Commune = -1; // filled in the mark's colour and outlined, its name beside it
    std::int32_t Canton = -1;  // filled in the mark's colour
    std::int32_t StressedCanton = -1; // its border drawn stronger
    bool Right = false;               // the mark's colour: the feedback line's lime, or its red
    std::int32_t Outlined = -1;       // outlined in a colour that is no mark's: a selection
    std::int32_t Asked = -1; // filled in the selection's colour, unnamed: the name quiz's question
    // The neighbours quiz: the communes chosen for the waiting question, filled in the
    // selection's tint; after the answer the neighbours chosen (Found) and not chosen (Missed),
    // filled in the right and the wrong colour, and those chosen that are none, outlined as a
    // selection is.
    std::vector<std::int32_t> Picked;
    std::vector<std::int32_t> Found;
    std::vector<std::int32_t> Missed;
    std::vector<std::int32_t> WrongPicks;
};

struct TMapShowing {
    TMapMarks Marks;
    std::string Description; // what the map's description says of the marks; empty for none
};

// An answer's mark: the commune asked, with its canton's border stressed (not in the map quiz,
// whose question did not name the canton), or in kind 4 the canton asked. A wrong map-quiz
// answer also keeps the region chosen for it (-1 for none) outlined. The description says
// what is marked; after a map-quiz answer, the verdict. After a neighbours answer the commune
// asked stays filled and each neighbour and each commune chosen is marked, the description
// saying the verdict, the neighbours and what was chosen.
TMapShowing AnswerShowing(const TJudgedQuestion &judged, std::int32_t chosenRegion,
                          const TCommuneLink &link);

// The region a waiting name-quiz question asks for, filled; its name is told nowhere.
TMapShowing AskedShowing(std::int32_t askedRegion);

// A waiting neighbours question: the region asked filled, the regions chosen so far tinted and
// the one the keys have reached (-1 for none) outlined.
TMapShowing PickingShowing(std::int32_t askedRegion, const std::vector<std::int32_t> &picked,
                           std::int32_t reached, const TCommuneMap &map);

// The region chosen for a waiting map-quiz question outlined; nothing for -1.
TMapShowing SelectionShowing(std::int32_t chosenRegion, const TCommuneMap &map);
