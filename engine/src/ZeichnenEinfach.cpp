#include "fraktal/ZeichnenEinfach.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Iteration.h"
#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"

#include <cstdint>

namespace fraktal {

namespace {

template <Funktionstyp T>
void Raster(const Zeichenparameter& p, Pixelziel& ziel)
{
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    const Farbregeln regeln(p);

    LoescheGleitkommafehler();
    const long double dx = (p.rechts - p.links) / W;
    PruefeGleitkommafehler();
    const long double dy = (p.oben - p.unten) / H;
    PruefeGleitkommafehler();

    long double cIm = p.unten;
    for (int zeile = 0; zeile <= H; ++zeile) {
        long double cRe = p.links;
        for (int spalte = 0; spalte <= W; ++spalte) {
            std::int32_t anzahl = 0;
            const bool gefangen = detail::Iteriere<T>(p.itermax, anzahl, cRe, cIm);
            // Also catches an overflow of the previous cRe or cIm addition.
            PruefeGleitkommafehler();
            ziel.SetzePixel(spalte, H - zeile, regeln.Farbe(anzahl, gefangen));
            cRe += dx;
        }
        cIm += dy;
    }
    PruefeGleitkommafehler();
}

} // namespace

void ZeichnenEinfach(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel)
{
    PruefeItermax(p.itermax);
    detail::MitFunktionstyp(typ, [&](auto t) { Raster<decltype(t)::value>(p, ziel); });
}

} // namespace fraktal
