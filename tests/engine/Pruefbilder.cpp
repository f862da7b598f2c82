/*
 * Works out, from the MPFR counts, the colour each point should get and the whole picture a view
 * should give, as the reference for the engine's rendering.
 */
#include "Pruefbilder.h"

namespace pruef {

using fraktal::Farbwert;

namespace {

bool Ueber(std::int32_t n, std::int32_t m, std::int32_t prozent)
{
    // Both products are formed in 64 bits so they cannot overflow. For example, n = 60, m = 100
    // and prozent = 50 give 6000 > 5000, above the threshold.
    return 100 * static_cast<std::int64_t>(n) > static_cast<std::int64_t>(m) * prozent;
}

} // namespace

Farbwert ErwarteteFarbe(const fraktal::Zeichenparameter& p, orakel::Ergebnis e)
{
    if (e.gefangen)
        return fraktal::clBlack;
    const std::int32_t n = e.anzahl;
    const std::int32_t m = p.itermax;
    // The thresholds are tried in this order and the first one exceeded decides. A count above
    // none of them gets Farbe1 when odd and Farbe2 when even.
    if (Ueber(n, m, p.farben.Bereich1))
        return p.farben.Bereich1Farbe;
    if (Ueber(n, m, p.farben.Bereich2))
        return p.farben.Bereich2Farbe;
    if (Ueber(n, m, p.farben.Bereich3))
        return p.farben.Bereich3Farbe;
    if (Ueber(n, m, p.farben.Hoehenlinien))
        return p.farben.Zwischenfarbe;
    return n % 2 == 1 ? p.farben.Farbe1 : p.farben.Farbe2;
}

std::vector<Farbwert> ErwartetesBild(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ,
                                     int W, int H)
{
    std::vector<Farbwert> bild(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    const long double dx = (p.rechts - p.links) / W;
    const long double dy = (p.oben - p.unten) / H;
    long double cIm = p.unten;
    // Both loops run one step past the picture. At zeile 0, y = H is not stored, so row y = 0 gets
    // cIm = unten plus H added steps. Column spalte = W is likewise computed but never stored.
    for (int zeile = 0; zeile <= H; ++zeile) {
        long double cRe = p.links;
        for (int spalte = 0; spalte <= W; ++spalte) {
            const int y = H - zeile;
            if (spalte < W && y < H) {
                const auto e = orakel::Iteration(p.itermax, static_cast<int>(typ), cRe, cIm);
                bild[static_cast<std::size_t>(y) * static_cast<std::size_t>(W)
                     + static_cast<std::size_t>(spalte)] = ErwarteteFarbe(p, e);
            }
            cRe += dx;
        }
        cIm += dy;
    }
    return bild;
}

} // namespace pruef
