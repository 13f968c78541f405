// The learner's progress written out for other programs: every answer, and every item's card
// with its recall now, as two CSV files (UTF-8, RFC 4180, a header line, times in UTC as
// ISO 8601 with milliseconds). Free of widgets and of the store.
#include "progressexport.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <array>
#include <memory>

namespace {

// RFC 4180: a field holding a separator, a quote or a line break is quoted, its quotes doubled.
QByteArray Field(const QByteArray &text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    QByteArray quoted = text;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QByteArray Field(const std::string &text) {
    return Field(QByteArray::fromStdString(text));
}

// Numbers in the C locale's way, whatever the learner's: a point before the decimals.
QByteArray Field(double value) {
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray Field(std::int64_t value) {
    return QByteArray::number(static_cast<qlonglong>(value));
}

QByteArray Time(TMilliseconds moment) {
    return QDateTime::fromMSecsSinceEpoch(moment, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1();
}

// Lines end in CR LF, as RFC 4180 has them.
void AddLine(QByteArray &csv, std::initializer_list<QByteArray> fields) {
    bool first = true;
    for (const QByteArray &field : fields) {
        if (!first)
            csv += ',';
        csv += field;
        first = false;
    }
    csv += "\r\n";
}

QByteArray StateName(TCardState state) {
    switch (state) {
    case TCardState::Learning:
        return "learning";
    case TCardState::Review:
        return "review";
    case TCardState::Relearning:
        return "relearning";
    default:
        return "new";
    }
}

QString WriteFailure(const QString &path) {
    return QStringLiteral("An d'Datei „%1“ ka net geschriwwe ginn.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

const QString AnswersFileName = QStringLiteral("Äntwerten.csv");
const QString ItemsFileName = QStringLiteral("Kaarten.csv");

QByteArray AnswersCsv(const std::vector<TReviewRecord> &reviews) {
    QByteArray csv;
    AddLine(csv, {"answered_at", "kind", "item", "given", "correct", "rating", "took_ms"});
    for (const TReviewRecord &review : reviews) {
        const TAnswerRecord &answer = review.Answer;
        AddLine(csv, {Time(answer.AnsweredAt), Field(std::int64_t{answer.Kind}), Field(answer.Item),
                      Field(answer.Given), answer.Correct ? "1" : "0",
                      Field(std::int64_t{static_cast<std::int32_t>(review.Rating)}),
                      Field(answer.TookMs)});
    }
    return csv;
}

// A new card has no due time and no recall: both fields stay empty.
QByteArray ItemsCsv(const std::vector<TItemCard> &cards, TMilliseconds now,
                    const TSchedulerParameters &parameters) {
    QByteArray csv;
    AddLine(csv, {"kind", "item", "state", "due", "stability", "difficulty", "recall"});
    for (const TItemCard &item : cards) {
        const TCard &card = item.Card;
        const bool seen = card.State != TCardState::New;
        AddLine(csv, {Field(std::int64_t{item.Kind}), Field(item.Item), StateName(card.State),
                      seen ? Time(card.Due) : QByteArray(), Field(card.Stability),
                      Field(card.Difficulty),
                      seen ? Field(Retrievability(card, now, parameters)) : QByteArray()});
    }
    return csv;
}

TExportOutcome ExportProgress(const QString &folder, const std::vector<TReviewRecord> &reviews,
                              const std::vector<TItemCard> &cards, TMilliseconds now,
                              const TSchedulerParameters &parameters) {
    const QDir into(folder);
    const std::array<std::pair<QString, QByteArray>, 2> files = {
        {{into.filePath(AnswersFileName), AnswersCsv(reviews)},
         {into.filePath(ItemsFileName), ItemsCsv(cards, now, parameters)}}};
    // Both are written out before either replaces what was there.
    std::array<std::unique_ptr<QSaveFile>, 2> saves;
    for (std::size_t file = 0; file < files.size(); ++file) {
        saves[file] = std::make_unique<QSaveFile>(files[file].first);
        QSaveFile &save = *saves[file];
        if (!save.open(QIODevice::WriteOnly) ||
            save.write(files[file].second) != files[file].second.size())
            return {false, WriteFailure(files[file].first)};
    }
    for (std::size_t file = 0; file < files.size(); ++file)
        if (!saves[file]->commit())
            return {false, WriteFailure(files[file].first)};
    return {true, QString()};
}
