// The quiz's rules of asking, judging, scoring and rating, free of any widget.
#include "quizrules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "integertext.h"
#include "namesets.h"

namespace {

constexpr std::int32_t MinimumQuestionTotal = 10;

// Replaces the first occurrence of pattern, if any; reports whether there was one.
bool ReplaceFirst(std::string &text, const std::string &pattern, const std::string &replacement) {
    const auto position = text.find(pattern);
    if (position == std::string::npos)
        return false;
    text.replace(position, pattern.size(), replacement);
    return true;
}

std::string WithoutFullStops(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

// Luxembourgish drops the final n of "vun" before most consonants.
bool DropsFinalN(const std::string &name) {
    static const std::string consonants = "BCFGJKLMPQRSVWXY";
    return !name.empty() && consonants.find(name.front()) != std::string::npos;
}

// Read from the top: the first row whose lowest percentage is reached gives the verdict.
struct TVerdict {
    std::int32_t LowestPercentage;
    const char *Message;
};
constexpr TVerdict Verdicts[] = {
    {80, "Bravo! Do kann ee wohl soen: Een dee sech mat de lëtzebuerger Gemengen auskennt!"},
    {60, "Net schlecht a mat bëssen üben ass bestëmmt nach méi dran!"},
    {50, "Naja, dat geet! Awer firwat net bëssen üben an eis Gemenge richteg kenne léieren?"},
    {30, "An der Schoul wir dat eng Genügend, awer weider übe wier schon ubruecht, oder?"},
    {10, "Eng Datz nennt een dat an der Schoul! Dat eenzegt dat do hëlleft, ass weider üben!"},
    {std::numeric_limits<std::int32_t>::min(),
     "Kee Grond fir opzeginn! De Courage an zwou Hänn huelen a weider üben!"},
};

} // namespace

const std::array<std::string, 7> QuizTitles = {
    "Rode vum Kanton an deem d'Gemenge leien",
    "Rode vun der Awunnerzuel vun de Gemengen",
    "Rode vum Wahlbezierk zu deem d'Gemenge gehéieren",
    "Rode vum Wopen, dat zu de Kantone gehéiert",
    "Rode wou d'Gemenge leien",
    "Wéi heescht déi blo Gemeng?",
    "Wéi eng Gemenge grenzen un déi blo Gemeng?",
};

TQuestionTotal ReadQuestionTotal(const std::string &fieldText, std::int32_t askableEntries) {
    TQuestionTotal result{fieldText.empty() ? 0 : DecimalToInteger(fieldText), fieldText};
    if (result.Total < MinimumQuestionTotal) {
        result.Total = MinimumQuestionTotal;
        result.FieldText = std::to_string(MinimumQuestionTotal);
    }
    // A draw needs an entry not asked yet, so a quiz cannot ask more than the pool holds.
    if (result.Total > askableEntries) {
        result.Total = askableEntries;
        result.FieldText = std::to_string(askableEntries);
    }
    return result;
}

std::string QuestionCaption(std::int32_t questionsAsked, std::int32_t questionTotal) {
    return "Fro " + std::to_string(questionsAsked) + "/" + std::to_string(questionTotal) + ".";
}

TBandBounds BandBounds(const std::string &bandText) {
    std::string text = WithoutFullStops(bandText);
    if (ReplaceFirst(text, "manner wéi ", ""))
        return {0, DecimalToInteger(text)};
    if (ReplaceFirst(text, "iwwer ", ""))
        return {DecimalToInteger(text), std::numeric_limits<std::int32_t>::max()};
    const std::string separator = " bis ";
    const auto position = text.find(separator);
    if (position == std::string::npos)
        ThrowInvalidInteger(text); // no bound to convert: reported as the number rule does
    const std::int32_t lower = DecimalToInteger(std::string_view(text).substr(0, position));
    return {lower, DecimalToInteger(std::string_view(text).substr(position + separator.size()))};
}

bool IsInBand(std::int32_t population, const TBandBounds &band) {
    return band.Lower < population && population <= band.Upper;
}

std::string RightBand(std::int32_t population, const std::vector<std::string> &bandTexts) {
    const auto right =
        std::find_if(bandTexts.begin(), bandTexts.end(), [&](const std::string &band) {
            return IsInBand(population, BandBounds(band));
        });
    return right == bandTexts.end() ? std::string() : *right;
}

std::string FormatPopulation(std::int64_t population, const std::string &groupSeparator) {
    const std::string decimal = std::to_string(population);
    const std::size_t signLength = population < 0 ? 1 : 0;
    std::string result = decimal.substr(0, signLength);
    const std::size_t digitCount = decimal.size() - signLength;
    for (std::size_t i = 0; i < digitCount; ++i) {
        if (i > 0 && (digitCount - i) % 3 == 0)
            result += groupSeparator;
        result += decimal[signLength + i];
    }
    return result;
}

std::string WrongTownshipAnswer(std::int32_t kind, const TTownship &township,
                                const std::string &groupSeparator) {
    const std::string opening = "Falsch! " + township.Name + " ";
    switch (kind) {
    case CantonQuiz:
        return opening + "läit am Kanton " + township.Canton + ".";
    case InhabitantsQuiz:
        return opening + "huet " + FormatPopulation(township.Inhabitants, groupSeparator) +
               " Awunner.";
    case WardQuiz:
        return opening + "gehéiert zum Wahlbezierk " + township.Ward + ".";
    default:
        throw std::invalid_argument("no commune answer for quiz kind " + std::to_string(kind));
    }
}

std::string WrongMapAnswer(const std::string &chosen, TChosenBy chosenBy, const TTownship &asked) {
    const std::string choice = chosen.empty() ? ""
                               : chosenBy == TChosenBy::Click
                                   ? "Dir hutt op " + chosen + " geklickt. "
                                   : "Dir hutt " + chosen + " gewielt. ";
    return "Falsch! " + choice + asked.Name + " läit am Kanton " + asked.Canton + ".";
}

std::string WrongNameAnswer(const TTownship &asked) {
    return "Falsch! Dat ass " + asked.Name + " am Kanton " + asked.Canton + ".";
}

std::string WrongNeighboursAnswer(const std::vector<std::string> &missing,
                                  const std::vector<std::string> &extra) {
    std::string line = "Falsch!";
    if (!missing.empty())
        line += (missing.size() == 1 ? " Et feelt: " : " Et feelen: ") + ListedNames(missing) + ".";
    if (!extra.empty())
        line +=
            (extra.size() == 1 ? " Keen Noper: " : " Keng Noperen: ") + ListedNames(extra) + ".";
    return line;
}

std::string RightInFrench(const std::string &luxembourgishName) {
    return RightAnswer + " Op Lëtzebuergesch: " + luxembourgishName + ".";
}

std::string WrongEmblemAnswer(const std::string &chosenEmblem) {
    std::string line = "Falsch! ";
    if (chosenEmblem.empty())
        return line;
    line += "Dat ausgewielte Wopen ass dat vun " + chosenEmblem;
    if (DropsFinalN(chosenEmblem))
        ReplaceFirst(line, "vun", "vu");
    return line;
}

std::string ScoreCell(std::int32_t value, const std::string &suffix) {
    std::string cell = " " + std::to_string(value);
    if (value < 10)
        cell.insert(0, "  ");
    else if (value < 100)
        cell.insert(0, " ");
    if (suffix.empty())
        cell.insert(0, " ");
    else
        cell += suffix;
    return cell;
}

std::int32_t ScorePercentage(std::int32_t correctAnswers, std::int32_t questionsAsked) {
    if (questionsAsked <= 0)
        throw std::invalid_argument("a percentage needs at least one question asked");
    // Divide first, then multiply: for quotients near a half the order decides the rounding.
    const double quotient =
        static_cast<double>(correctAnswers) / static_cast<double>(questionsAsked);
    return static_cast<std::int32_t>(std::nearbyint(quotient * 100.0));
}

std::string VerdictMessage(std::int32_t percentage, std::int32_t kind) {
    const auto verdict =
        std::find_if(std::begin(Verdicts), std::end(Verdicts), [percentage](const TVerdict &row) {
            return percentage >= row.LowestPercentage;
        });
    std::string message = verdict->Message;
    if (kind == EmblemQuiz) {
        ReplaceFirst(message, "lëtzebuerger Gemengen", "Wope vun de lëtzebuerger Kantonen");
        ReplaceFirst(message, "an eis Gemenge", "an d'Wope vun eise Kantone");
    }
    return message;
}
