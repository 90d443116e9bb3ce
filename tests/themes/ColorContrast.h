#pragma once
// How far apart two colours stand for the eye, for the tests of the shipped themes: relative
// luminance and the contrast ratio of the web's accessibility guidelines (1:1 to 21:1).

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace quorvel::testing {

inline double Luminance(ColorRgba c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Contrast(ColorRgba a, ColorRgba b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quorvel::testing
