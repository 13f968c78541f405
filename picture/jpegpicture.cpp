// Decoding a JPEG file with libjpeg-turbo into 32-bit pixels, within bounds of size, time and
// memory that no file can push past.
#include "jpegpicture.h"

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <ctime>
#include <memory>
#include <unistd.h>

#include <jpeglib.h>

namespace {

constexpr std::size_t ReadSize = 16 * 1024;
// Reading the processor time is a system call; libjpeg reports progress once a row, and a row
// takes microseconds, so every so many reports are enough.
constexpr unsigned ReportsPerTimeCheck = 64;

// Pixels written straight in the byte order of Format_RGB32; the alpha forms, unlike the X
// forms, promise the 0xFF that the format needs in the fourth byte.
constexpr J_COLOR_SPACE Rgb32ColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

std::int64_t ThreadProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Everything libjpeg works with during one decode; its callbacks find it through client_data.
struct TDecoder {
    explicit TDecoder(int fileDescriptor) : descriptor(fileDescriptor)
    {
        info.err = jpeg_std_error(&errors);
        info.client_data = this;
    }
    ~TDecoder() { jpeg_destroy_decompress(&info); } // safe before creation: nothing to free
    TDecoder(const TDecoder &) = delete;
    TDecoder &operator=(const TDecoder &) = delete;

    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    int descriptor;
    unsigned progressReports = 0;
    std::int64_t deadline =
        ThreadProcessorNanoseconds() + std::int64_t{DecodeBudgetMilliseconds} * 1'000'000;
    JOCTET buffer[ReadSize]; // only what read() filled is ever looked at
};

TDecoder &DecoderOf(j_common_ptr info) { return *static_cast<TDecoder *>(info->client_data); }
TDecoder &DecoderOf(j_decompress_ptr info) { return *static_cast<TDecoder *>(info->client_data); }

// libjpeg's fatal errors, and every refusal of ours, end here: back to the Guarded call.
[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(DecoderOf(info).failed, 1); }

// Warnings (a picture cut short, corrupt data) are no reason to refuse it, and nobody reads
// them.
void IgnoreMessage(j_common_ptr) {}

void CheckTime(j_common_ptr info)
{
    if (ThreadProcessorNanoseconds() > DecoderOf(info).deadline)
        Fail(info);
}

void MonitorProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        Fail(info);
    if (++DecoderOf(info).progressReports % ReportsPerTimeCheck == 0)
        CheckTime(info);
}

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean FillSource(j_decompress_ptr info)
{
    CheckTime(reinterpret_cast<j_common_ptr>(info));
    TDecoder &decoder = DecoderOf(info);
    ssize_t size = 0;
    do
        size = read(decoder.descriptor, decoder.buffer, sizeof decoder.buffer);
    while (size < 0 && errno == EINTR);
    if (size < 0)
        Fail(reinterpret_cast<j_common_ptr>(info));
    if (size == 0) {
        // A file cut short ends in an end-of-image marker, so the rows decoded so far show.
        decoder.buffer[0] = 0xFF;
        decoder.buffer[1] = JPEG_EOI;
        size = 2;
    }
    decoder.source.next_input_byte = decoder.buffer;
    decoder.source.bytes_in_buffer = static_cast<std::size_t>(size);
    return TRUE;
}

// Segments the decoder does not need are passed over by seeking, never read.
void SkipSource(j_decompress_ptr info, long count)
{
    jpeg_source_mgr &source = DecoderOf(info).source;
    if (count <= 0)
        return;
    const auto bytes = static_cast<std::size_t>(count);
    if (bytes <= source.bytes_in_buffer) {
        source.next_input_byte += bytes;
        source.bytes_in_buffer -= bytes;
        return;
    }
    const auto beyondBuffer = static_cast<off_t>(bytes - source.bytes_in_buffer);
    source.bytes_in_buffer = 0;
    if (lseek(DecoderOf(info).descriptor, beyondBuffer, SEEK_CUR) < 0)
        Fail(reinterpret_cast<j_common_ptr>(info));
    CheckTime(reinterpret_cast<j_common_ptr>(info));
}

// Runs one step of libjpeg work. A fatal error or a refusal jumps back here from inside
// libjpeg or a callback; so that the jump skips no clean-up, no step and no callback keeps a
// C++ object with a destructor alive while libjpeg runs.
template <typename Step> bool Guarded(TDecoder &decoder, const Step &step)
{
    if (setjmp(decoder.failed) != 0)
        return false;
    step();
    return true;
}

void ReadHeader(TDecoder &decoder)
{
    j_decompress_ptr info = &decoder.info;
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = MaxDecoderMemory;
    decoder.errors.output_message = IgnoreMessage;
    decoder.errors.error_exit = Fail;
    decoder.source.init_source = StartSource;
    decoder.source.fill_input_buffer = FillSource;
    decoder.source.skip_input_data = SkipSource;
    decoder.source.resync_to_restart = jpeg_resync_to_restart;
    decoder.source.term_source = EndSource;
    info->src = &decoder.source;
    decoder.progress.progress_monitor = MonitorProgress;
    info->progress = &decoder.progress;
    jpeg_read_header(info, TRUE);
}

int ScaledSide(int side, int eighths) { return (side * eighths + 7) / 8; }

// The most eighths of the declared size that keep both sides within MaxDecodedSide.
int ScaleInEighths(QSize natural)
{
    int eighths = 8;
    while (eighths > 1 && (ScaledSide(natural.width(), eighths) > MaxDecodedSide ||
                           ScaledSide(natural.height(), eighths) > MaxDecodedSide))
        --eighths;
    return eighths;
}

void ReadRows(j_decompress_ptr info, uchar *firstRow, qsizetype bytesPerRow)
{
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = firstRow + qsizetype{info->output_scanline} * bytesPerRow;
        jpeg_read_scanlines(info, &row, 1);
    }
}

// libjpeg gives CMYK rows as Adobe software writes them, with inverted values; each pixel's
// four bytes become its RGB32 value in place.
void ConvertCmykToRgb(QImage &pixels)
{
    for (int y = 0; y < pixels.height(); ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x, ++pixel) {
            const auto *cmyk = reinterpret_cast<const uchar *>(pixel);
            const int k = cmyk[3];
            *pixel = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
        }
    }
}

} // namespace

std::optional<TDecodedPicture> DecodeJpegFile(int descriptor)
{
    // On the heap: the read buffer is too large for a stack frame of the picker's.
    const auto decoder = std::make_unique<TDecoder>(descriptor);
    j_decompress_ptr info = &decoder->info;
    if (!Guarded(*decoder, [&] { ReadHeader(*decoder); }))
        return std::nullopt;
    const QSize natural(static_cast<int>(info->image_width), static_cast<int>(info->image_height));
    if (natural.width() > MaxDeclaredSide || natural.height() > MaxDeclaredSide)
        return std::nullopt;
    info->scale_num = static_cast<unsigned>(ScaleInEighths(natural));
    info->scale_denom = 8;
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : Rgb32ColorSpace;
    if (!Guarded(*decoder, [info] { jpeg_start_decompress(info); }))
        return std::nullopt;
    QImage pixels(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                  QImage::Format_RGB32);
    if (pixels.isNull())
        return std::nullopt;
    uchar *const firstRow = pixels.bits();
    const qsizetype bytesPerRow = pixels.bytesPerLine();
    if (!Guarded(*decoder, [=] { ReadRows(info, firstRow, bytesPerRow); }))
        return std::nullopt;
    if (cmyk)
        ConvertCmykToRgb(pixels);
    return TDecodedPicture{pixels, natural};
}
