// The learner's store as the progress window and the map's knowledge layer read it: opened when
// first read, never on the way to the first paint, and news of each answer recorded.
#include "progresssource.h"

#include <QDateTime>

TProgressSource::TProgressSource(QObject *parent, const QString &path)
    : QObject(parent), store(path)
{
}

bool TProgressSource::StoreExists() const { return store.Exists(); }

// Opened once; a store that has gone since is closed again, and one that came is opened.
bool TProgressSource::Readable()
{
    if (!store.Exists())
        store.Close();
    else if (!store.IsOpen())
        store.OpenExisting();
    return store.IsOpen();
}

std::optional<TProgressFigures> TProgressSource::Figures(const std::vector<TProgressKind> &kinds)
{
    if (!Readable())
        return std::nullopt;
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return FigureProgress(kinds, store.Cards(), store.AnswerTallies(),
                          store.AnswersSince(FirstMomentOfDays(now, zone, AnswerDays)), now, zone);
}

std::optional<std::vector<TItemCard>> TProgressSource::Cards()
{
    if (!Readable())
        return std::nullopt;
    return store.Cards();
}

void TProgressSource::AnswerRecorded() { emit changed(); }
