// Finding and decoding the coat-of-arms picture of a canton.
#include "emblempicture.h"

#include "apperror.h"
#include "readfile.h"
#include "showntext.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr char PictureFolder[] = "Wopen";
constexpr char Separator = std::filesystem::path::preferred_separator;

// The file the path leads to once ".." and symbolic links are resolved, if it lies in the
// picture folder: a canton name comes from the data file, and neither it nor a link in the
// folder may lead the quiz to a file elsewhere on the machine.
std::optional<std::filesystem::path> InPictureFolder(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(PictureFolder, error);
    if (error)
        return std::nullopt;
    std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error)
        return std::nullopt;
    const auto [folderEnd, fileRest] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (folderEnd != folder.end() || fileRest == file.end())
        return std::nullopt;
    return file;
}

} // namespace

std::string EmblemPicturePath(const std::string &cantonName)
{
    std::string path = std::string("./") + PictureFolder + "/" + cantonName + ".jpg";
    std::replace_if(
        path.begin(), path.end(), [](char byte) { return byte == '/' || byte == '\\'; }, Separator);
    return path;
}

TDecodedPicture LoadEmblemPicture(const std::string &cantonName)
{
    const std::string path = EmblemPicturePath(cantonName);
    const AppError cannotOpen("Unable to open file \"" + ShownText(path) + "\"");
    // A NUL would cut the path short, to a name the data file does not give.
    const std::optional<std::filesystem::path> resolved =
        path.find('\0') == std::string::npos ? InPictureFolder(path) : std::nullopt;
    if (!resolved)
        throw cannotOpen;
    const TReadFile file(resolved->string());
    if (!file.IsOpen())
        throw cannotOpen;
    std::optional<TDecodedPicture> picture = DecodeJpegFile(file.Descriptor());
    if (!picture)
        throw AppError("JPEG error");
    return *std::move(picture);
}
