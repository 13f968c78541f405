// Practising one canton at a time: which communes a quiz draws from.
#include "cantonpool.h"

#include <algorithm>
#include <iterator>
#include <numeric>

std::vector<std::int32_t> CommunesOfCanton(const TTownships &communes, const std::string &canton) {
    std::vector<std::int32_t> every(communes.size());
    std::iota(every.begin(), every.end(), 0);
    return CommunesOfCanton(every, communes, canton);
}

std::vector<std::int32_t> CommunesOfCanton(const std::vector<std::int32_t> &among,
                                           const TTownships &communes, const std::string &canton) {
    std::vector<std::int32_t> kept;
    std::copy_if(among.begin(), among.end(), std::back_inserter(kept), [&](std::int32_t index) {
        return canton.empty() || communes[static_cast<std::size_t>(index)].Canton == canton;
    });
    return kept;
}

std::string TitleLine(const std::string &title, const std::string &canton) {
    const bool asks = !title.empty() && title.back() == '?';
    return title + (canton.empty() ? "" : " – Kanton " + canton) + (asks ? "" : ".");
}
