// libFuzzer entry: any bytes as a picture file must decode or be refused within the decoder's
// bounds of size, time and memory, and never crash or touch memory they should not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include "jpegpicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The decoder reads a file, as the picker does; a file in memory spares the disk.
    static const int file = memfd_create("picture", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != ssize_t(size) ||
        lseek(file, 0, SEEK_SET) != 0)
        std::abort();
    const std::optional<TDecodedPicture> picture = DecodeJpegFile(file);
    if (picture &&
        (picture->Pixels.width() > MaxDecodedSide || picture->Pixels.height() > MaxDecodedSide ||
         picture->NaturalSize.width() > MaxDeclaredSide ||
         picture->NaturalSize.height() > MaxDeclaredSide))
        std::abort();
    return 0;
}
