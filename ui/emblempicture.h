// Finding and decoding the coat-of-arms picture of a canton.
#pragma once

#include <QImage>
#include <QString>

#include <string>

// "./Wopen/" + canton name + ".jpg", every "/" and "\" turned into the platform's separator.
QString EmblemPicturePath(const std::string &cantonName);

// Reads and decodes the canton's picture afresh. Throws AppError "Unable to open file
// \"<path>\"" when it cannot be opened (a name that would lead out of the folder counts as
// missing) and "JPEG error" when it is no JPEG picture that Qt can decode within its limits.
QImage LoadEmblemPicture(const std::string &cantonName);

// Does what the first picture would do once per run: compiles the path check and loads and
// first runs Qt's JPEG decoder, on a small square of its own, so that no picture is read ahead.
void PrepareEmblemDecoding();
