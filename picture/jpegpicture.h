// Decoding a JPEG file with libjpeg-turbo into 32-bit pixels, within bounds of size, time and
// memory that no file can push past.
#pragma once

#include <QImage>
#include <QSize>

#include <optional>

// A decoded picture: its pixels, and the size the file declares, by which it is drawn. Pixels
// is smaller than NaturalSize when the picture was decoded scaled down.
struct TDecodedPicture {
    QImage Pixels;
    QSize NaturalSize;
};

// A picture declaring more than this on a side is refused.
inline constexpr int MaxDeclaredSide = 4096;
// A larger picture is decoded at the largest eighth of its size that fits within this on both
// sides; nothing is ever drawn larger than 100 x 100, so this loses nothing that shows.
inline constexpr int MaxDecodedSide = 512;
// Real encoders write about ten scans; a file with many more spends the time of a whole
// decode on each, as a denial of service would.
inline constexpr int MaxScans = 100;
// The processor time one decode may take, and the memory libjpeg may take for its own buffers.
inline constexpr int DecodeBudgetMilliseconds = 30;
inline constexpr long MaxDecoderMemory = 32L << 20;

// Decodes the JPEG file open on the descriptor, read from its current position to the end
// of the picture's last row; nothing past that is read. Format_RGB32, device pixel ratio 1,
// for greyscale, colour and CMYK pictures. Empty when the bytes are no JPEG picture, or not
// one that decodes within the bounds above.
std::optional<TDecodedPicture> DecodeJpegFile(int descriptor);
