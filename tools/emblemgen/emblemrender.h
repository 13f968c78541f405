// Drawing a coat-of-arms SVG into a picture and writing it as a JPEG, for emblemgen and its tests.
#pragma once

#include <QImage>
#include <QString>

class QSvgRenderer;

// High enough that the one-pixel outlines of a 62 x 75 picture stay crisp.
constexpr int EmblemJpegQuality = 92;

// The drawing keeps its proportions and sits centred on white: a JPEG has no transparency.
QImage RenderEmblem(QSvgRenderer &renderer, const QSize &size);

// Writes the picture as a JPEG with full-resolution colour (4:4:4). On failure returns false and
// says why in error; no half-written file is left behind.
bool WriteEmblemJpeg(const QImage &image, const QString &path, QString &error);
