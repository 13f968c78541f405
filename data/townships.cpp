// Reader of the fixed-column commune data file "Gemengen.txt".
//
// The reader streams: it keeps of each line only the bytes that the name, canton and number
// columns can take and the line's last byte (the ward letter), so a line of any length and a
// file of any size need no more memory than the records themselves. A line that lies wholly
// in one block of the file is read where it stands; only one cut by the end of a block is
// gathered in a buffer first. Both take the same bytes to the same code.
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
#include <sys/mman.h>
#include <unistd.h>

#include "apperror.h"
#include "integertext.h"
#include "readfile.h"
#include "showntext.h"

namespace {

constexpr std::size_t NameEnd = 20;   // columns 1 to 20
constexpr std::size_t CantonEnd = 35; // columns 21 to 35
constexpr std::size_t NumberEnd = 41; // columns 36 to 41
// A character takes at most 4 bytes, so this many bytes always hold the first 41 characters
// and every byte needed to tell where the 41st ends.
constexpr std::size_t LineHeadCapacity = NumberEnd * 4;
constexpr std::size_t BlockSize = 64 * 1024;
constexpr char EndOfFile = 0x1A; // Ctrl-Z
// The real file takes 4 KB; a larger one than this is no commune list and would only take
// the memory and the time of reading it.
constexpr std::uintmax_t MaxFileSize = 100'000'000;

bool IsContinuationByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Bytes of the character that begins at text[at] with a byte of 0x80 or more: a lead byte
// with all its continuation bytes is one character, every other byte is one by itself.
std::size_t NonAsciiCharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0xC0 || lead > 0xF7) // a continuation byte, or no lead byte
        return 1;
    const std::size_t continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (continuations >= text.size() - at)
        return 1;
    for (std::size_t i = 1; i <= continuations; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[at + i])))
            return 1;
    }
    return continuations + 1;
}

// Most bytes of the file are ASCII, so that case costs no call.
inline std::size_t CharacterLength(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) < 0x80 ? 1 : NonAsciiCharacterLength(text, at);
}

// The trimming set, matched by the members' UTF-8 encodings, so a malformed byte never matches.
bool IsTrimmedNonAsciiCharacter(std::string_view character) {
    if (character.size() == 2) // U+0080 to U+00A0
        return character[0] == '\xC2' && static_cast<unsigned char>(character[1]) <= 0xA0;
    return character == "\xE2\x80\x87" || character == "\xE2\x80\x8E" ||
           character == "\xE2\x80\x8F" || character == "\xEF\xBB\xBF";
}

inline bool IsTrimmedCharacter(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    return first < 0x80 ? first <= 0x20 || first == 0x7F : IsTrimmedNonAsciiCharacter(character);
}

bool IsTrimmedAsciiByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value <= 0x20 || value == 0x7F;
}

// The blanks that pad a column at its end, in runs of 8, then 4, 2 and 1, so that no blank
// takes a step of its own.
std::string_view WithoutPaddingBlanks(std::string_view column) {
    constexpr std::string_view Blanks = "        ";
    const auto endsIn = [&](std::size_t run) {
        return column.size() >= run && column.substr(column.size() - run) == Blanks.substr(0, run);
    };
    while (endsIn(Blanks.size()))
        column.remove_suffix(Blanks.size());
    for (std::size_t run = Blanks.size() / 2; run > 0; run /= 2) {
        if (endsIn(run))
            column.remove_suffix(run);
    }
    return column;
}

// The trimming set's ASCII members are whole characters, so they go byte by byte; only what is
// left at a non-ASCII end needs the character scan.
std::string_view Trimmed(std::string_view column) {
    column = WithoutPaddingBlanks(column);
    while (!column.empty() && IsTrimmedAsciiByte(column.front()))
        column.remove_prefix(1);
    while (!column.empty() && IsTrimmedAsciiByte(column.back()))
        column.remove_suffix(1);
    const auto isAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    if (column.empty() || (isAscii(column.front()) && isAscii(column.back())))
        return column;
    std::size_t keptBegin = column.size();
    std::size_t keptEnd = 0;
    for (std::size_t at = 0; at < column.size();) {
        const std::size_t length = CharacterLength(column, at);
        if (!IsTrimmedCharacter(column.substr(at, length))) {
            keptBegin = std::min(keptBegin, at);
            keptEnd = at + length;
        }
        at += length;
    }
    return keptBegin < keptEnd ? column.substr(keptBegin, keptEnd - keptBegin) : std::string_view();
}

// The first byte of 0x80 or more in text[from, end), or end; eight bytes a step.
std::size_t FindNonAscii(const char *text, std::size_t from, std::size_t end) {
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    for (; from + sizeof HighBits <= end; from += sizeof HighBits) {
        std::uint64_t word;
        std::memcpy(&word, text + from, sizeof word);
        if (word & HighBits)
            break;
    }
    while (from < end && static_cast<unsigned char>(text[from]) < 0x80)
        ++from;
    return from;
}

struct TColumns {
    std::string_view Name;
    std::string_view Canton;
    std::string_view Number;
};

// Cuts the columns out of the line's first bytes, counting characters; a column the line
// ends in is shorter, one it ends before is empty. Runs of ASCII bytes, one character each,
// are passed over whole, so a plain ASCII line costs no step per character.
TColumns SplitColumns(std::string_view lineHead) {
    std::size_t at = 0;
    std::size_t characters = 0;
    // A character takes at least one byte, so the columns end within as many bytes as there
    // are characters left to count: no search needs to look further.
    const auto lookAhead = [&] { return std::min(lineHead.size(), at + NumberEnd - characters); };
    std::size_t nextNonAscii = FindNonAscii(lineHead.data(), 0, lookAhead());
    const auto endOfCharacter = [&](std::size_t column) {
        while (characters < column && at < lineHead.size()) {
            if (at < nextNonAscii) {
                const std::size_t run = std::min(nextNonAscii - at, column - characters);
                at += run;
                characters += run;
            } else {
                at += NonAsciiCharacterLength(lineHead, at);
                ++characters;
                nextNonAscii = FindNonAscii(lineHead.data(), at, lookAhead());
            }
        }
        return at;
    };
    const std::size_t nameEnd = endOfCharacter(NameEnd);
    const std::size_t cantonEnd = endOfCharacter(CantonEnd);
    const std::size_t numberEnd = endOfCharacter(NumberEnd);
    return {lineHead.substr(0, nameEnd), lineHead.substr(nameEnd, cantonEnd - nameEnd),
            lineHead.substr(cantonEnd, numberEnd - cantonEnd)};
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

// Splits blocks of the file into lines and turns each data line into a record.
class TTownshipsReader {
public:
    TTownshipsReader(TCantonNames &cantonNames, TTownships &townships)
        : cantonNames_(cantonNames), townships_(townships) {}

    // Takes the next block of the file; false once a Ctrl-Z has ended the file.
    bool Read(const char *block, std::size_t size);
    // The end of the input: the last line needs no terminator.
    void Finish() { EndLine(nullptr, 0); }

private:
    void AddToLine(const char *bytes, std::size_t size);
    void EndLine(const char *bytes, std::size_t size);
    void TakeLine(std::string_view lineHead, char lastByte);
    void ReadRecord(std::string_view lineHead, char lastByte);
    void AddToCantonGroups(const std::string &canton);
    [[noreturn]] void FailLine(const std::string &message) const;

    TCantonNames &cantonNames_;
    TTownships &townships_;
    // The start of a line that the end of a block cut, while the next block is awaited.
    char lineHead_[LineHeadCapacity];
    std::size_t lineHeadSize_ = 0;
    char lineLastByte_ = 0;
    std::size_t lineNumber_ = 1;
    bool afterCarriageReturn_ = false; // a line feed that follows still belongs to CR LF
    std::size_t cantonGroups_ = 0;
    std::string previousCanton_;
};

const char *Find(const char *from, const char *end, char byte) {
    const void *found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char *>(found) : end;
}

bool TTownshipsReader::Read(const char *block, std::size_t size) {
    const char *const end = block + size;
    const char *at = block;
    if (afterCarriageReturn_ && at < end && *at == '\n')
        ++at;
    afterCarriageReturn_ = false;
    // memchr is much faster than a loop over the bytes; each search is repeated only once
    // the reading has passed the byte it found.
    const char *nextLineFeed = Find(at, end, '\n');
    const char *nextCarriageReturn = Find(at, end, '\r');
    const char *nextEndOfFile = Find(at, end, EndOfFile);
    for (;;) {
        const char *const lineEnd = std::min({nextLineFeed, nextCarriageReturn, nextEndOfFile});
        if (lineEnd == end) {
            AddToLine(at, static_cast<std::size_t>(lineEnd - at));
            return true;
        }
        EndLine(at, static_cast<std::size_t>(lineEnd - at));
        if (*lineEnd == EndOfFile)
            return false;
        at = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (at == end)
                afterCarriageReturn_ = true;
            else if (*at == '\n')
                ++at;
        }
        if (nextLineFeed < at)
            nextLineFeed = Find(at, end, '\n');
        if (nextCarriageReturn < at)
            nextCarriageReturn = Find(at, end, '\r');
    }
}

void TTownshipsReader::AddToLine(const char *bytes, std::size_t size) {
    if (size == 0)
        return;
    const std::size_t kept = std::min(size, LineHeadCapacity - lineHeadSize_);
    std::memcpy(lineHead_ + lineHeadSize_, bytes, kept);
    lineHeadSize_ += kept;
    lineLastByte_ = bytes[size - 1];
}

// Takes the line's last bytes, up to its terminator or the end of the input.
void TTownshipsReader::EndLine(const char *bytes, std::size_t size) {
    if (lineHeadSize_ == 0) {
        // The whole line is in this block: it is read where it stands.
        TakeLine(std::string_view(bytes, std::min(size, LineHeadCapacity)),
                 size == 0 ? '\0' : bytes[size - 1]);
        return;
    }
    AddToLine(bytes, size);
    TakeLine(std::string_view(lineHead_, lineHeadSize_), lineLastByte_);
    lineHeadSize_ = 0;
}

void TTownshipsReader::TakeLine(std::string_view lineHead, char lastByte) {
    const bool emptyOrComment = lineHead.empty() || lineHead.front() == '#';
    if (!emptyOrComment)
        ReadRecord(lineHead, lastByte);
    ++lineNumber_;
}

void TTownshipsReader::ReadRecord(std::string_view lineHead, char lastByte) {
    const TColumns columns = SplitColumns(lineHead);
    TTownship &record = townships_.emplace_back();
    // Appending to the empty field copies a text the cheapest way, but it would make room for a
    // longer text than the string's own room holds by doubling that room: such a text gets a
    // string of just its size.
    const auto setText = [](std::string &field, std::string_view text) {
        if (text.size() <= field.capacity())
            field.append(text);
        else
            field = std::string(text);
    };
    setText(record.Name, Trimmed(columns.Name));
    setText(record.Canton, Trimmed(columns.Canton));
    record.Inhabitants = TextToInteger(columns.Number);
    const std::string_view ward = WardName(lastByte);
    if (ward.empty())
        FailLine(ShownByte(lastByte) + " is not a ward letter (N, O, S or Z)");
    record.Ward.append(ward);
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

std::string OpenErrorMessage(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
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

// The system hands a table its memory a page at a time as the records first touch it; with
// 4 KiB pages that took over a third of the time of reading 100 MB. So a large table asks for
// huge pages, which the system gives where it offers them on request. It is only advice: the
// table still takes only the pages its records touch, and a refusal costs only time. The
// shipped file's table takes a few kilobytes and asks nothing.
void AskForHugePages(const TTownships &townships) {
    constexpr std::size_t LargeTable = 8 << 20; // four huge pages of x86-64
    const std::size_t size = townships.capacity() * sizeof(TTownship);
    if (size < LargeTable)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(townships.data());
    // Only whole pages of the table's own memory.
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

// Feeds the reader block by block; readBlock fills the buffer it is given and returns how
// many bytes it put there, 0 at the end of the input.
template <typename ReadBlock>
void ReadBlocks(TCantonNames &cantonNames, TTownships &townships, std::size_t expectedRecords,
                ReadBlock readBlock) {
    // Without this the user would see only "std::bad_alloc".
    try {
        // Room reserved for the records spares the table its regrowth; room that a file of
        // comments leaves unused is never touched, so it costs no memory.
        townships.reserve(expectedRecords);
        AskForHugePages(townships);
        TTownshipsReader reader(cantonNames, townships);
        std::string block(BlockSize, '\0');
        for (;;) {
            const std::size_t size = readBlock(block.data(), block.size());
            if (size == 0) {
                reader.Finish();
                return;
            }
            if (!reader.Read(block.data(), size))
                return;
        }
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
    // A data line takes 43 bytes.
    const auto expectedRecords = static_cast<std::size_t>(file.Size() / 43);
    std::uintmax_t bytesRead = 0;
    ReadBlocks(CantonNames, Townships, expectedRecords, [&](char *buffer, std::size_t capacity) {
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

void LoadTownshipsFromStream(std::istream &input, TCantonNames &CantonNames,
                             TTownships &Townships) {
    Clear(CantonNames, Townships);
    ReadBlocks(CantonNames, Townships, 0, [&](char *buffer, std::size_t capacity) {
        errno = 0;
        input.read(buffer, static_cast<std::streamsize>(capacity));
        if (input.bad())
            throw AppError(std::strerror(errno != 0 ? errno : EIO));
        return static_cast<std::size_t>(input.gcount());
    });
}
