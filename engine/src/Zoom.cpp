/*
 * Maps pixel positions to points of the plane. RechterKlick sets the right edge from the dragged
 * height times Seitenfaktor, which fixes the rectangle's aspect. Flags are cleared before each
 * computation and checked after, so an overflow throws.
 */
#include "fraktal/Zoom.h"

#include "fraktal/Gleitkomma.h"

namespace fraktal {

// Difference, product, quotient, sum.
long double Realteil(const Zeichenparameter& p, long double x, int W)
{
    // Example: links = -2, rechts = 2, W = 100, x = 25 gives 25 * 4 / 100 - 2 = -1.
    return x * (p.rechts - p.links) / W + p.links;
}

// oben minus the scaled difference.
long double Imaginaerteil(const Zeichenparameter& p, long double y, int H)
{
    return p.oben - y * (p.oben - p.unten) / H;
}

LinkeEcke LinkerKlick(Zeichenparameter& p, std::int32_t X, std::int32_t Y, int W, int H)
{
    p.x1 = X;
    p.y1 = Y;
    LoescheGleitkommafehler();
    const LinkeEcke e{Realteil(p, X, W), Imaginaerteil(p, Y, H)};
    PruefeGleitkommafehler();
    return e;
}

RechteEcke RechterKlick(Zeichenparameter& p, std::int32_t X, std::int32_t Y, int W, int H)
{
    p.x2 = X;
    p.y2 = Y;
    LoescheGleitkommafehler();
    // Computed in int64, so the difference of two int32 coordinates cannot overflow.
    const std::int64_t hoehe = static_cast<std::int64_t>(p.y2) - p.y1;
    const long double xr = static_cast<long double>(hoehe) * Seitenfaktor + p.x1;
    const RechteEcke e{Realteil(p, xr, W), Imaginaerteil(p, p.y2, H), {p.x1, p.y1, p.x2, p.y2}};
    PruefeGleitkommafehler();
    return e;
}

} // namespace fraktal
