#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fraktal::detail {

// The grid values of one axis by the same additions as ZeichnenEinfach:
// start, start + d, (start + d) + d, ... (anzahl values).
inline std::vector<long double> Achse(long double start, long double d, int anzahl)
{
    std::vector<long double> werte(static_cast<std::size_t>(anzahl));
    long double v = start;
    for (long double& w : werte) {
        w = v;
        v += d;
    }
    return werte;
}

// The grid of a drawing and where its counts go.
struct Raster {
    std::vector<long double> re; // columns 0 .. W - 1 (the checked path: 0 .. W)
    std::vector<long double> im; // grid rows 0 .. H
    int W;
    int H; // the top grid row held in anzahl: the picture's H, or a band's top row
    std::int32_t itermax;
    std::int32_t* anzahl; // W entries per grid row, from row H downward

    // The W counts of grid row zeile (zeile <= H, and not below the lowest
    // row held).
    std::int32_t* Zeile(int zeile) const
    {
        return anzahl + static_cast<std::ptrdiff_t>(H - zeile) * W;
    }
};

} // namespace fraktal::detail
