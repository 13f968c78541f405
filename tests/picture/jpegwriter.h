// JPEG files for the tests, written with libjpeg-turbo at test time, and the hostile forms
// made from them.
#pragma once

#include <QByteArray>
#include <QImage>

enum class TJpegKind { Baseline, Progressive, Greyscale, Cmyk };

// The picture at full quality without colour subsampling. Cmyk stores each pixel as Adobe
// software does, with inverted values, so that it decodes to the same colour.
QByteArray EncodeJpeg(const QImage &picture, TJpegKind kind);

// A progressive JPEG with its last scan written that many times more.
QByteArray WithLastScanRepeated(const QByteArray &progressive, int extraTimes);

// The JPEG with its frame header declaring another size; its data then ends early.
QByteArray Declaring(const QByteArray &jpeg, int width, int height);
