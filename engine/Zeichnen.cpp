/*
 * Renders a picture two ways. ZeichnenEinfach walks the grid serially in long double and checks
 * the floating-point flags after every point. Zeichnen uses the counted fast path on a Zeichenwerk
 * when SchnellwegSicher holds, and falls back to ZeichnenEinfach otherwise. Both colour through
 * the same Farbregeln.
 */
#include "Zeichnen.h"

#include "Farbregeln.h"
#include "Gleitkomma.h"
#include "Iteration.h"
#include "Schnellraster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fraktal {

namespace {

template <Funktionstyp T>
void Raster(const Zeichenparameter& p, Pixelziel& ziel)
{
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    const Farbregeln regeln(p);

    // Cleared first, so a flag left by earlier code is not blamed on this drawing.
    loescheGleitkommafehler();
    const long double dx = (p.rechts - p.links) / W;
    // Each division is checked on its own, right after it.
    pruefeGleitkommafehler();
    const long double dy = (p.oben - p.unten) / H;
    pruefeGleitkommafehler();

    long double cIm = p.unten;
    // Both loops run to H and W inclusive, one past the picture. Grid row 0 maps to picture row H,
    // and those writes fall outside.
    for (int zeile = 0; zeile <= H; ++zeile) {
        long double cRe = p.links;
        for (int spalte = 0; spalte <= W; ++spalte) {
            std::int32_t anzahl = 0;
            const bool gefangen = detail::Iteriere<T>(p.itermax, anzahl, cRe, cIm);
            // Also catches an overflow of the previous cRe or cIm addition.
            pruefeGleitkommafehler();
            ziel.SetzePixel(spalte, H - zeile, regeln.Farbe(anzahl, gefangen));
            // cRe grows by repeated addition, not links + spalte * dx; the fast path's axes repeat
            // the same sums to reach the same values.
            cRe += dx;
        }
        cIm += dy;
    }
    pruefeGleitkommafehler();
}

} // namespace

void ZeichnenEinfach(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel)
{
    pruefeItermax(p.itermax);
    switch (typ) {
    case Funktionstyp::Grad2:
        return Raster<Funktionstyp::Grad2>(p, ziel);
    case Funktionstyp::Grad3:
        return Raster<Funktionstyp::Grad3>(p, ziel);
    case Funktionstyp::Grad4:
        return Raster<Funktionstyp::Grad4>(p, ziel);
    case Funktionstyp::Grad5:
        return Raster<Funktionstyp::Grad5>(p, ziel);
    case Funktionstyp::Grad6:
        return Raster<Funktionstyp::Grad6>(p, ziel);
    case Funktionstyp::Exponential:
        return Raster<Funktionstyp::Exponential>(p, ziel);
    }
    pruefeFunktionstyp(typ);
}

void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, Zeichenwerk& werk)
{
    pruefeItermax(p.itermax);
    pruefeFunktionstyp(typ);
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    // Outside the proved bounds the serial walk with its per-point flag checks takes over.
    if (!SchnellwegSicher(p, W, H))
        return ZeichnenEinfach(p, typ, ziel);

    const Farbregeln regeln(p);
    std::vector<std::int32_t> anzahl;
    // The writes of ZeichnenEinfach in its order, without those it makes to
    // row H and column W, which SetzePixel drops; each grid row as soon as it
    // is counted.
    const auto schreibeZeile = [&](int zeile) {
        // Grid row zeile is stored at picture row H - zeile: with H = 600, grid row 1 reads
        // picture row 599.
        const std::int32_t* n = anzahl.data() + static_cast<std::ptrdiff_t>(H - zeile) * W;
        for (int spalte = 0; spalte < W; ++spalte)
            ziel.SetzePixel(spalte, H - zeile, regeln.Farbe(n[spalte], n[spalte] == p.itermax));
    };
    ZaehleSichtbar(p, typ, W, H, werk, anzahl, schreibeZeile);
}

void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel)
{
    // A Zeichenwerk made for this one drawing; callers drawing repeatedly pass their own.
    Zeichenwerk werk;
    Zeichnen(p, typ, ziel, werk);
}

} // namespace fraktal
