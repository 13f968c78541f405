// A card in one line of text, for a test to compare and to show where it differs.
#pragma once

#include "fsrs.h"

#include <QString>

inline QString Describe(const TCard &card) {
    return QStringLiteral("state %1 step %2 stability %3 difficulty %4 due %5 last %6 reps %7 "
                          "lapses %8")
        .arg(int(card.State))
        .arg(card.Step)
        .arg(card.Stability, 0, 'f', 8)
        .arg(card.Difficulty, 0, 'f', 8)
        .arg(card.Due)
        .arg(card.LastReview)
        .arg(card.Reps)
        .arg(card.Lapses);
}
