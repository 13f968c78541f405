// Colours as eyes with and without red or green cones see them, for the tests that keep the
// program's colour scales apart for every learner.
#pragma once

#include <QColor>

#include <array>

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
extern const TMatrix NormalVision;
extern const TMatrix Deuteranopia;
extern const TMatrix Protanopia;

struct TLab {
    double L, a, b;
};

// The sRGB colour as the eye sees it, in CIELAB under D65.
TLab SeenAs(const QColor &colour, const TMatrix &eye);
double DeltaE76(const TLab &first, const TLab &second);
