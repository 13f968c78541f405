// Typed commune names, compared as a learner means them rather than letter for letter.
#include "namefold.h"

#include <QString>

std::string FoldedName(const std::string &name) {
    // The compatibility decomposition parts a letter from its marks (and ligatures into
    // letters), so that dropping the marks leaves the bare letter.
    const QString decomposed =
        QString::fromStdString(name).normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (character.isLetterOrNumber())
            folded += character.toCaseFolded();
    }
    return folded.toStdString();
}

bool NamesMatch(const std::string &typed, const std::string &name) {
    const std::string folded = FoldedName(typed);
    return !folded.empty() && folded == FoldedName(name);
}
