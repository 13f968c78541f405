// Practising one canton at a time: which communes a quiz draws from.
#include "cantonpool.h"

std::vector<std::int32_t> CommunesOfCanton(const TTownships &communes, const std::string &canton) {
    std::vector<std::int32_t> indexes;
    for (std::size_t index = 0; index < communes.size(); ++index) {
        if (canton.empty() || communes[index].Canton == canton)
            indexes.push_back(static_cast<std::int32_t>(index));
    }
    return indexes;
}

std::string TitleLine(const std::string &title, const std::string &canton) {
    return title + (canton.empty() ? "" : " – Kanton " + canton) + ".";
}
