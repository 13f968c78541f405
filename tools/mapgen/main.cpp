// mapgen: writes the map the program compiles in, from Kaart.txt: every border with, for each
// point, the tolerance below which the map keeps it when thinned for drawing, the rings of
// the communes and cantons as lists of borders, each commune's neighbours as measured along
// the borders they share, and its official French name and area, so that the program neither
// reads, thins nor measures the map text when the map is first shown.
#include "apperror.h"
#include "communemap.h"

#include <QFile>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A C string literal of the text; bytes beyond ASCII as octal escapes, which end after three
// digits whatever follows.
std::string Literal(const std::string &text) {
    std::ostringstream literal;
    literal << '"';
    for (const unsigned char byte : text) {
        if (byte == '"' || byte == '\\')
            literal << '\\' << byte;
        else if (byte < 0x20 || byte >= 0x7f)
            literal << '\\' << std::oct << int(byte) << std::dec;
        else
            literal << byte;
    }
    literal << '"';
    return literal.str();
}

// The map's coordinates are whole metres.
std::int32_t Metres(double coordinate) {
    if (coordinate != std::round(coordinate))
        throw AppError("a coordinate of the map is not a whole number of metres");
    return static_cast<std::int32_t>(coordinate);
}

// Writes the regions' table and adds their rings to the ring tables.
void WriteRegions(std::ostream &out, const char *table, const std::vector<TMapRegion> &regions,
                  std::vector<std::int32_t> &ringStarts, std::vector<std::int32_t> &ringArcs) {
    out << "const TCompiledRegion " << table << "[] = {\n";
    for (const TMapRegion &region : regions) {
        out << "    {" << Literal(region.Name) << ", " << Literal(region.Canton) << ", "
            << Metres(region.LabelPoint.x()) << ", " << Metres(region.LabelPoint.y()) << ", "
            << ringStarts.size() - 1 << ", " << region.RingArcs.size() << "},\n";
        for (const std::vector<std::int32_t> &ring : region.RingArcs) {
            ringArcs.insert(ringArcs.end(), ring.begin(), ring.end());
            ringStarts.push_back(static_cast<std::int32_t>(ringArcs.size()));
        }
    }
    out << "};\n";
}

template <typename Number>
void WriteNumbers(std::ostream &out, const char *type, const char *table,
                  const std::vector<Number> &numbers) {
    out << "const " << type << ' ' << table << "[] = {";
    for (std::size_t index = 0; index < numbers.size(); ++index)
        out << (index % 12 ? " " : "\n    ") << numbers[index] << ',';
    out << "\n};\n";
}

// The communes' official names and areas, and their neighbours as lists one after the other.
void WriteCommuneFacts(std::ostream &out, const TCommuneMap &map) {
    std::vector<std::string> frenchNames;
    std::vector<double> areas;
    std::vector<std::int32_t> neighbourStarts = {0};
    std::vector<std::int32_t> neighbours;
    for (std::int32_t commune = 0; commune < static_cast<std::int32_t>(map.Communes().size());
         ++commune) {
        frenchNames.push_back(Literal(map.FrenchName(commune)));
        areas.push_back(map.AreaKm2(commune));
        const std::vector<std::int32_t> &ofCommune = map.Neighbours(commune);
        neighbours.insert(neighbours.end(), ofCommune.begin(), ofCommune.end());
        neighbourStarts.push_back(static_cast<std::int32_t>(neighbours.size()));
    }
    WriteNumbers(out, "char *const", "FrenchNames", frenchNames);
    WriteNumbers(out, "double", "AreasKm2", areas);
    WriteNumbers(out, "std::int32_t", "NeighbourStarts", neighbourStarts);
    WriteNumbers(out, "std::int32_t", "NeighbourIndexes", neighbours);
}

void WriteMap(std::ostream &out, const TCommuneMap &map) {
    out.precision(17); // every double as it is
    out << "// The map the program compiles in, made by tools/mapgen from map/Kaart.txt at build\n"
           "// time; remake it with that tool rather than by hand.\n"
           "#include \"compiledmap.h\"\n\n#include <limits>\n\nnamespace {\n\n"
           "constexpr double Always = std::numeric_limits<double>::infinity();\n\n";
    std::vector<std::int32_t> arcStarts = {0};
    std::vector<std::int32_t> points;
    out << "const double KeepAbove[] = {";
    for (std::size_t arc = 0; arc < map.Borders().size(); ++arc) {
        const std::vector<double> &keepAbove = map.KeepAbove()[arc];
        for (std::size_t point = 0; point < keepAbove.size(); ++point) {
            out << (point % 6 ? " " : "\n    ");
            if (std::isinf(keepAbove[point]))
                out << "Always,";
            else
                out << keepAbove[point] << ',';
            points.push_back(Metres(map.Borders()[arc][static_cast<qsizetype>(point)].x()));
            points.push_back(Metres(map.Borders()[arc][static_cast<qsizetype>(point)].y()));
        }
        arcStarts.push_back(static_cast<std::int32_t>(points.size() / 2));
    }
    out << "\n};\n";
    WriteNumbers(out, "std::int32_t", "ArcStarts", arcStarts);
    WriteNumbers(out, "std::int32_t", "Points", points);
    std::vector<std::int32_t> ringStarts = {0};
    std::vector<std::int32_t> ringArcs;
    WriteRegions(out, "Communes", map.Communes(), ringStarts, ringArcs);
    WriteRegions(out, "Cantons", map.Cantons(), ringStarts, ringArcs);
    WriteNumbers(out, "std::int32_t", "RingStarts", ringStarts);
    WriteNumbers(out, "std::int32_t", "RingArcs", ringArcs);
    WriteCommuneFacts(out, map);
    out << "\n} // namespace\n\nextern const TCompiledMap CompiledShippedMap;\n"
        << "const TCompiledMap CompiledShippedMap = {\n    " << Literal(map.Credit()) << ",\n    "
        << map.Borders().size()
        << ", ArcStarts, Points, KeepAbove,\n    RingStarts, RingArcs,\n    "
        << map.Communes().size() << ", Communes,\n    " << map.Cantons().size()
        << ", Cantons,\n    FrenchNames, AreasKm2, NeighbourStarts, NeighbourIndexes,\n};\n";
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::cerr << "usage: mapgen <Kaart.txt> <out.cpp>\n";
        return 1;
    }
    try {
        QFile text(QString::fromLocal8Bit(argv[1]));
        if (!text.open(QIODevice::ReadOnly))
            throw AppError("cannot read \"" + std::string(argv[1]) + "\"");
        const QByteArray bytes = text.readAll();
        const TCommuneMap map(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        std::ostringstream written;
        WriteMap(written, map);
        std::ofstream out(argv[2], std::ios::binary);
        if (!(out << written.str()) || !out.flush())
            throw AppError("cannot write \"" + std::string(argv[2]) + "\"");
    } catch (const AppError &error) {
        std::cerr << "mapgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
