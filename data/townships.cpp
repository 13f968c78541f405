// Reader of the fixed-column commune data file "Gemengen.txt".
//
// The whole file is read into memory first (it is at most 100 MB), then taken line by line.
//
// When a line fails, the records before it stay, and so does the failing line's record with
// the fields filled in before the fault was found:
//   - an invalid number: Name and Canton (0 inhabitants, empty ward);
//   - a last byte that is not a ward letter: Name, Canton and Inhabitants (empty ward);
//   - a thirteenth canton group: the whole record.
// The canton list never takes the failing line's canton, so it holds only the cantons of
// records that loaded without fault, and nothing past its 12 entries is ever written.
#include "townships.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "apperror.h"
#include "integertext.h"
#include "readfile.h"
#include "showntext.h"
#include "utf8.h"

namespace {

constexpr std::size_t NameEnd = 20;   // columns 1 to 20
constexpr std::size_t CantonEnd = 35; // columns 21 to 35
constexpr std::size_t NumberEnd = 41; // columns 36 to 41
constexpr char EndOfFile = 0x1A;      // Ctrl-Z
// The real file takes 4 KB; a larger one than this is no commune list and would only take
// the memory and the time of reading it.
constexpr std::uintmax_t MaxFileSize = 100'000'000;
constexpr std::size_t ReadBlockSize = 64 * 1024;

// The trimming set: the controls U+0000 to U+001F, the space, U+007F and the controls U+0080 to
// U+009F, the no-break spaces U+00A0, U+2007 and U+FEFF, and the direction marks U+200E and U+200F.
inline bool IsTrimmedCharacter(std::string_view character) {
    const std::optional<char32_t> codePoint = Utf8CodePoint(character);
    if (!codePoint)
        return false;
    const char32_t c = *codePoint;
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x2007 || c == 0x200E || c == 0x200F ||
           c == 0xFEFF;
}

// The column without the characters of the trimming set at its start and at its end.
std::string_view Trimmed(std::string_view column) {
    // The blanks that pad the column go first, byte by byte: a byte below 0x80 is always a
    // character of its own, so this only saves the time of the loop below.
    column = column.substr(0, column.find_last_not_of(' ') + 1);
    while (!column.empty()) {
        const std::size_t length = Utf8CharacterLength(column);
        if (!IsTrimmedCharacter(column.substr(0, length)))
            break;
        column.remove_prefix(length);
    }
    while (!column.empty()) {
        const std::size_t length = Utf8LastCharacterLength(column);
        if (!IsTrimmedCharacter(column.substr(column.size() - length)))
            break;
        column.remove_suffix(length);
    }
    return column;
}

struct TColumns {
    std::string_view Name;
    std::string_view Canton;
    std::string_view Number;
};

// Cuts the columns out of the line, counting characters; a column the line ends in is
// shorter, one it ends before is empty.
TColumns SplitColumns(std::string_view line) {
    std::size_t at = 0;
    std::size_t characters = 0;
    const auto endOfCharacter = [&](std::size_t column) {
        for (; characters < column && at < line.size(); ++characters)
            at += Utf8CharacterLength(line.substr(at));
        return at;
    };
    const std::size_t nameEnd = endOfCharacter(NameEnd);
    const std::size_t cantonEnd = endOfCharacter(CantonEnd);
    const std::size_t numberEnd = endOfCharacter(NumberEnd);
    return {line.substr(0, nameEnd), line.substr(nameEnd, cantonEnd - nameEnd),
            line.substr(cantonEnd, numberEnd - cantonEnd)};
}

// Empty for a byte that is no ward letter.
std::string_view WardName(char letter) {
    switch (letter) {
    case 'N':
        return "Norden";
    case 'O':
        return "Osten";
    case 'S':
        return "Süden";
    case 'Z':
        return "Zentrum";
    default:
        return {};
    }
}

// A printable ASCII byte is shown quoted, any other as its value, since it may be invisible
// or only part of a character.
std::string ShownByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F)
        return "\"" + std::string(1, byte) + "\"";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", value);
    return hex;
}

// Splits the file's text into lines and turns each data line into a record.
class TTownshipsReader {
public:
    TTownshipsReader(TCantonNames &cantonNames, TTownships &townships)
        : cantonNames_(cantonNames), townships_(townships) {}

    void ReadLines(std::string_view text);

private:
    void ReadRecord(std::string_view line);
    void AddToCantonGroups(const std::string &canton);
    [[noreturn]] void FailLine(const std::string &message) const;

    TCantonNames &cantonNames_;
    TTownships &townships_;
    std::size_t lineNumber_ = 0;
    std::size_t cantonGroups_ = 0;
    std::string previousCanton_;
};

// A line ends at LF, CR LF or a lone CR; the last one needs no terminator, and a Ctrl-Z ends
// the text.
void TTownshipsReader::ReadLines(std::string_view text) {
    text = text.substr(0, text.find(EndOfFile));
    const auto isTerminator = [](char byte) { return byte == '\n' || byte == '\r'; };
    while (!text.empty()) {
        const auto length = static_cast<std::size_t>(
            std::find_if(text.begin(), text.end(), isTerminator) - text.begin());
        const std::string_view line = text.substr(0, length);
        ++lineNumber_;
        const bool emptyOrComment = line.empty() || line.front() == '#';
        if (!emptyOrComment)
            ReadRecord(line);
        const std::size_t terminator = text.substr(length, 2) == "\r\n" ? 2 : 1;
        text.remove_prefix(std::min(text.size(), length + terminator));
    }
}

void TTownshipsReader::ReadRecord(std::string_view line) {
    const TColumns columns = SplitColumns(line);
    TTownship &record = townships_.emplace_back();
    record.Name = Trimmed(columns.Name);
    record.Canton = Trimmed(columns.Canton);
    record.Inhabitants = TextToInteger(columns.Number);
    const std::string_view ward = WardName(line.back());
    if (ward.empty())
        FailLine(ShownByte(line.back()) + " is not a ward letter (N, O, S or Z)");
    record.Ward = ward;
    AddToCantonGroups(record.Canton);
}

// Every change of canton opens a group, even a change back to a canton seen before.
void TTownshipsReader::AddToCantonGroups(const std::string &canton) {
    if (canton == previousCanton_)
        return;
    if (cantonGroups_ == cantonNames_.size())
        FailLine("more than " + std::to_string(cantonNames_.size()) + " canton groups (\"" +
                 ShownText(canton) + "\")");
    cantonNames_[cantonGroups_++] = canton;
    previousCanton_ = canton;
}

void TTownshipsReader::FailLine(const std::string &message) const {
    throw AppError("Line " + std::to_string(lineNumber_) + ": " + message);
}

bool IsMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

std::string OpenErrorMessage(int error) {
    if (IsMissing(error))
        return "File not found";
    switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Access denied";
    default:
        return std::strerror(error);
    }
}

[[noreturn]] void ThrowTooLarge(const std::string &size) {
    throw AppError("File too large: " + size + " bytes (the limit is 100 MB)");
}

void Clear(TCantonNames &cantonNames, TTownships &townships) {
    cantonNames.fill(std::string());
    townships.clear();
}

// Reads the whole input, then its lines. readBlock fills the buffer it is given and returns
// how many bytes it put there, 0 at the end of the input.
template <typename ReadBlock>
void ReadTownships(TCantonNames &cantonNames, TTownships &townships, std::uintmax_t expectedSize,
                   ReadBlock readBlock) {
    // Without this the user would see only "std::bad_alloc".
    try {
        std::string text;
        text.reserve(expectedSize);
        // A data line takes 43 bytes: room for the records made once spares the table its
        // regrowth. Room that comment lines leave unused is never touched, so it costs nothing.
        townships.reserve(expectedSize / 43);
        std::string block(ReadBlockSize, '\0');
        while (const std::size_t size = readBlock(block.data(), block.size()))
            text.append(block, 0, size);
        TTownshipsReader(cantonNames, townships).ReadLines(text);
    } catch (const std::bad_alloc &) {
        throw AppError(std::string("Not enough memory to read ") + TownshipsFileName);
    }
}

} // namespace

void LoadTownships(TCantonNames &CantonNames, TTownships &Townships) {
    LoadTownshipsFromFile(TownshipsFileName, CantonNames, Townships);
}

void LoadTownshipsFromFile(const std::string &path, TCantonNames &CantonNames,
                           TTownships &Townships) {
    Clear(CantonNames, Townships);
    const TReadFile file(path);
    // A folder, a FIFO or a device is no file the quiz may read.
    if (!file.IsOpen())
        throw AppError(OpenErrorMessage(file.Error() != 0 ? file.Error() : EACCES));
    if (file.Size() > MaxFileSize)
        ThrowTooLarge(std::to_string(file.Size()));
    std::uintmax_t bytesRead = 0;
    ReadTownships(CantonNames, Townships, file.Size(), [&](char *buffer, std::size_t capacity) {
        for (;;) {
            const ssize_t size = read(file.Descriptor(), buffer, capacity);
            if (size < 0 && errno == EINTR)
                continue;
            if (size < 0)
                throw AppError(std::strerror(errno));
            // The file may grow while it is read.
            bytesRead += static_cast<std::uintmax_t>(size);
            if (bytesRead > MaxFileSize)
                ThrowTooLarge("more than " + std::to_string(MaxFileSize));
            return static_cast<std::size_t>(size);
        }
    });
}

bool TownshipsFileIsThere(const std::string &path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 || !IsMissing(errno);
}

void LoadTownshipsFromStream(std::istream &input, TCantonNames &CantonNames,
                             TTownships &Townships) {
    Clear(CantonNames, Townships);
    ReadTownships(CantonNames, Townships, 0, [&](char *buffer, std::size_t capacity) {
        errno = 0;
        input.read(buffer, static_cast<std::streamsize>(capacity));
        if (input.bad())
            throw AppError(std::strerror(errno != 0 ? errno : EIO));
        return static_cast<std::size_t>(input.gcount());
    });
}
