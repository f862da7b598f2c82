#include "fraktal/ZeichnenEinfach.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Iteration.h"
#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"

#include <cstdint>

namespace fraktal {

namespace {

// The state of the loop at the start of row ab is cIm after ab steps and
// no flag raised: the checks before it all passed and, by the caller's
// promise, so would the one after the step into row ab.
template <Funktionstyp T>
void Raster(const Zeichenparameter& p, Pixelziel& ziel, int ab)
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
    for (int zeile = 0; zeile < ab; ++zeile)
        cIm += dy;
    LoescheGleitkommafehler();
    for (int zeile = ab; zeile <= H; ++zeile) {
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
    ZeichnenEinfachAb(p, typ, ziel, 0);
}

void ZeichnenEinfachAb(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int ab)
{
    PruefeItermax(p.itermax);
    detail::MitFunktionstyp(typ, [&](auto t) { Raster<decltype(t)::value>(p, ziel, ab); });
}

} // namespace fraktal
