// Commune records, the canton list and the reader of the fixed-column commune data file.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// One commune. Texts are the data file's UTF-8 bytes.
struct TTownship {
    std::string Name;
    std::string Canton;
    std::string Ward;
    std::int32_t Inhabitants = 0;
};

using TTownships = std::vector<TTownship>;
// One byte per commune: a flag is read and set at every draw.
using TTownshipsDone = std::vector<std::uint8_t>;

constexpr int CantonCount = 12;
using TCantonNames = std::array<std::string, CantonCount>;

// The data file's name, looked for in the current directory.
inline constexpr char TownshipsFileName[] = "Gemengen.txt";

// Empties both outputs, then fills them from "Gemengen.txt" in the current directory.
// Every failure throws AppError; the outputs then hold what was read before it.
// The file errors are "File not found", "Access denied" (also for a folder, a FIFO, a device
// or a socket, which are never read), "File too large: <n> bytes (the limit is 100 MB)",
// "Not enough memory to read Gemengen.txt" and the system's message for a read error.
// Besides these and "\"%s\" is an invalid integer", a data line fails with
// "Line <n>: \"<c>\" is not a ward letter (N, O, S or Z)" (or "Line <n>: byte 0x<hh> ...")
// and "Line <n>: more than 12 canton groups (\"<canton>\")". The failing line's record stays,
// with the fields read before the fault; its canton is not added to the list.
void LoadTownships(TCantonNames &CantonNames, TTownships &Townships);

// The same, from the named file.
void LoadTownshipsFromFile(const std::string &path, TCantonNames &CantonNames,
                           TTownships &Townships);

// Whether there is a file at the path for LoadTownshipsFromFile to read or to refuse: false
// only when it would fail with "File not found".
bool TownshipsFileIsThere(const std::string &path);

// The same rules on a stream that is already open.
void LoadTownshipsFromStream(std::istream &input, TCantonNames &CantonNames, TTownships &Townships);
