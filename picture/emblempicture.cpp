// Finding and decoding the coat-of-arms picture of a canton.
#include "emblempicture.h"

#include "apperror.h"
#include "readfile.h"
#include "showntext.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr char PictureFolder[] = "./Wopen";

// The canton name and ".jpg", every "/" and "\" turned into the platform's separator.
std::string PathInFolder(const std::string &cantonName)
{
    std::string path = cantonName + ".jpg";
    std::replace_if(
        path.begin(), path.end(), [](char byte) { return byte == '/' || byte == '\\'; },
        std::filesystem::path::preferred_separator);
    return path;
}

} // namespace

std::string EmblemPicturePath(const std::string &cantonName)
{
    return PictureFolder + std::string(1, std::filesystem::path::preferred_separator) +
           PathInFolder(cantonName);
}

TDecodedPicture LoadEmblemPicture(const std::string &cantonName)
{
    const std::string path = EmblemPicturePath(cantonName);
    const AppError cannotOpen("Unable to open file \"" + ShownText(path) + "\"");
    // A NUL would cut the path short, to a name the data file does not give.
    if (path.find('\0') != std::string::npos)
        throw cannotOpen;
    // A canton name comes from the data file: neither it nor a symbolic link in the folder
    // may lead the quiz to a file elsewhere on the machine.
    const TReadFile file(PictureFolder, PathInFolder(cantonName));
    if (!file.IsOpen())
        throw cannotOpen;
    std::optional<TDecodedPicture> picture = DecodeJpegFile(file.Descriptor());
    if (!picture)
        throw AppError("JPEG error");
    return *std::move(picture);
}
