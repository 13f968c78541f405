// Colours as eyes with and without red or green cones see them.
#include "colourvision.h"

#include <algorithm>
#include <cmath>

// Turns a screen colour into the CIELAB colour an eye perceives, so that DeltaE76 can measure how
// far apart two shades look. SeenAs decodes the channels to linear light, applies the eye's
// matrix, then goes through XYZ to Lab. Each matrix row sums to about 1, so greys stay grey for
// every eye.
const TMatrix NormalVision = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const TMatrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
const TMatrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

TLab SeenAs(const QColor &colour, const TMatrix &eye)
{
    const std::array<double, 3> rgb = {Linear(colour.redF()), Linear(colour.greenF()),
                                       Linear(colour.blueF())};
    std::array<double, 3> seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            seen[row] += eye[row][column] * rgb[column];
        // Negative weights can leave the gamut: pure blue gives a deuteranope's red -0.228, which
        // becomes 0.
        seen[row] = std::clamp(seen[row], 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    // The divisors are the XYZ of white, so white gives fx = fy = fz = 1, hence L 100 and a = b =
    // 0.
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE76(const TLab &first, const TLab &second)
{
    return std::hypot(first.L - second.L, first.a - second.a, first.b - second.b);
}
