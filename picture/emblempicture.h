// Finding and decoding the coat-of-arms picture of a canton.
#pragma once

#include "jpegpicture.h"

#include <string>

// "./Wopen/" + the canton name + ".jpg", every "/" and "\" turned into the platform's
// separator: bytes, exactly as the data file spells the name.
std::string EmblemPicturePath(const std::string &cantonName);

// Reads and decodes the canton's picture afresh. Throws AppError "Unable to open file
// \"<path>\"" when it cannot be opened: missing, no regular file (a folder, a FIFO, a device),
// or a file outside the picture folder once ".." and symbolic links are resolved. Throws
// "JPEG error" when it is no JPEG picture that DecodeJpegFile decodes within its bounds.
TDecodedPicture LoadEmblemPicture(const std::string &cantonName);
