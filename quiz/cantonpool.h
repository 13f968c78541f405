// Practising one canton at a time: which communes a quiz draws from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "townships.h"

// The indexes of the communes that lie in the canton, in the table's order; every commune's
// when the canton is empty (the whole country).
std::vector<std::int32_t> CommunesOfCanton(const TTownships &communes, const std::string &canton);
// The same among the given indexes only, in their order.
std::vector<std::int32_t> CommunesOfCanton(const std::vector<std::int32_t> &among,
                                           const TTownships &communes, const std::string &canton);

// The quiz title line: the kind's title, then " – Kanton <canton>" when one canton is practised,
// then a full stop unless the title asks a question.
std::string TitleLine(const std::string &title, const std::string &canton);
