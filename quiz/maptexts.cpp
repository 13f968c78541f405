// The map's texts: what a tooltip and the card under the map tell of a commune, and what a screen
// reader hears of the map.
#include "maptexts.h"

#include "namesets.h"
#include "quizrules.h"

#include <cmath>

std::string MapCommuneFacts(const std::string &name, const std::string &canton) {
    return name + "\nKanton " + canton;
}

std::string CommuneFacts(const TTownship &township, const std::string &groupSeparator) {
    return MapCommuneFacts(township.Name, township.Canton) + "\nWahlbezierk " + township.Ward +
           "\n" + FormatPopulation(township.Inhabitants, groupSeparator) + " Awunner";
}

std::string MarkDescription(const std::string &commune, const std::string &canton) {
    return "Markéiert: " + (commune.empty() ? "" : commune + ", ") + "Kanton " + canton + ".";
}

std::string SelectionDescription(const std::string &commune) {
    return "Ausgewielt: " + commune + ".";
}

std::string AskedDescription() {
    return "Gefrot: déi blo Gemeng.";
}

std::string MapCommuneStatus(const std::string &name, const std::string &canton) {
    return name + ": Kanton " + canton;
}

std::string CommuneStatus(const TTownship &township, const std::string &groupSeparator) {
    return MapCommuneStatus(township.Name, township.Canton) + ", Wahlbezierk " + township.Ward +
           ", " + FormatPopulation(township.Inhabitants, groupSeparator) + " Awunner";
}

std::string MapVerdictDescription(bool right, const std::string &commune, const std::string &canton,
                                  const std::string &chosen) {
    const std::string verdict =
        (right ? "Richteg: " : "Falsch: ") + commune + ", Kanton " + canton + ".";
    return right || chosen.empty() ? verdict : verdict + " " + SelectionDescription(chosen);
}

std::string NeighboursVerdictDescription(bool right, const std::vector<std::string> &neighbours,
                                         const std::vector<std::string> &chosen) {
    const std::string verdict =
        (right ? "Richteg. Noperen: " : "Falsch. Noperen: ") + ListedNames(neighbours) + ".";
    return right || chosen.empty() ? verdict
                                   : verdict + " " + SelectionDescription(ListedNames(chosen));
}

std::string FrenchNameLine(const std::string &frenchName) {
    return "Op Franséisch: " + frenchName;
}

std::string AreaLine(double areaKm2) {
    const auto tenths = static_cast<std::int64_t>(std::llround(areaKm2 * 10));
    return "Fläch: " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " km²";
}

std::string NeighboursCaption() {
    return "Noperen:";
}

std::string CantonStatus(const std::string &canton, std::int32_t communes, std::int64_t inhabitants,
                         const std::string &groupSeparator) {
    return "Kanton " + canton + ": " + std::to_string(communes) +
           (communes == 1 ? " Gemeng, " : " Gemengen, ") +
           FormatPopulation(inhabitants, groupSeparator) + " Awunner";
}
