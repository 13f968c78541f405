// The map's texts: what a tooltip and the card under the map tell of a commune, and what a screen
// reader hears of the map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "townships.h"

// "<name>\nKanton <canton>": what the map itself knows of a commune.
std::string MapCommuneFacts(const std::string &name, const std::string &canton);

// The map's facts, then "\nWahlbezierk <ward>\n<inhabitants> Awunner", the inhabitants grouped
// as the wrong-answer lines group them.
std::string CommuneFacts(const TTownship &township, const std::string &groupSeparator);

// What an answer marked: "Markéiert: <commune>, Kanton <canton>.", or without a commune
// "Markéiert: Kanton <canton>.".
std::string MarkDescription(const std::string &commune, const std::string &canton);

// "Ausgewielt: <commune>."
std::string SelectionDescription(const std::string &commune);

// "Gefrot: déi blo Gemeng.": the name quiz's question, which must not name the commune.
std::string AskedDescription();

// The facts on one line, for the map's status line: "<name>: Kanton <canton>" of the map
// alone, and with the table's ", Wahlbezierk <ward>, <inhabitants> Awunner".
std::string MapCommuneStatus(const std::string &name, const std::string &canton);
std::string CommuneStatus(const TTownship &township, const std::string &groupSeparator);

// What the map says after a map-quiz answer, judged as the feedback line judges it:
// "Richteg: <commune>, Kanton <canton>." or "Falsch: <commune>, Kanton <canton>.", a wrong one
// followed by " Ausgewielt: <chosen>." when a commune was chosen.
std::string MapVerdictDescription(bool right, const std::string &commune, const std::string &canton,
                                  const std::string &chosen);

// What the map says after a neighbours answer: "Richteg. Noperen: <names>." or
// "Falsch. Noperen: <names>.", a wrong one followed by " Ausgewielt: <chosen>." when any
// commune was chosen.
std::string NeighboursVerdictDescription(bool right, const std::vector<std::string> &neighbours,
                                         const std::vector<std::string> &chosen);

// The lines of the commune's card under the map that follow its status line:
// "Op Franséisch: <name>", "Fläch: 12,3 km²" (one decimal, after a comma, as Luxembourgish
// writes it) and the caption before its neighbours, "Noperen:".
std::string FrenchNameLine(const std::string &frenchName);
std::string AreaLine(double areaKm2);
std::string NeighboursCaption();

// The canton's card: "Kanton <canton>: <n> Gemengen, <inhabitants> Awunner" ("1 Gemeng" for
// one), the inhabitants grouped as CommuneStatus groups them.
std::string CantonStatus(const std::string &canton, std::int32_t communes, std::int64_t inhabitants,
                         const std::string &groupSeparator);
