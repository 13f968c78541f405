// A picture of the coats of arms' kind built into the program: decoding it readies the
// decoder's code and memory before the first showing without reading any picture file.
#pragma once

#include "jpegpicture.h"

#include <vector>

// Decodes the built-in sample picture, a pattern drawn and stored as the coats of arms are,
// that many times with DecodeJpegFile from a file in memory. Fewer, or none, when the system
// gives no such file.
std::vector<TDecodedPicture> DecodeSamplePictures(int count);
