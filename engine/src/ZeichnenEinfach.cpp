#include "fraktal/ZeichnenEinfach.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Iteration.h"
#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"

#include <cstdint>

namespace fraktal {

namespace {

// The loop over grid rows von .. bis; the rows below are walked without
// being iterated. A flag raised by those additions stays up until the first
// check, where the whole drawing fails as well.
template <Funktionstyp T>
void Raster(const Zeichenparameter& p, Pixelziel& ziel, int von, int bis)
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
    for (int zeile = 0; zeile <= bis; ++zeile) {
        if (zeile >= von) {
            long double cRe = p.links;
            for (int spalte = 0; spalte <= W; ++spalte) {
                std::int32_t anzahl = 0;
                const bool gefangen = detail::Iteriere<T>(p.itermax, anzahl, cRe, cIm);
                // Also catches an overflow of the previous cRe or cIm addition.
                PruefeGleitkommafehler();
                ziel.SetzeAnzahlen(spalte, H - zeile, &anzahl, 1);
                ziel.SetzePixel(spalte, H - zeile, regeln.Farbe(anzahl, gefangen));
                cRe += dx;
            }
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

// By the promise the walk up to row ab raises no flag: rows ab .. H are the
// whole rest.
void ZeichnenEinfachAb(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int ab)
{
    ZeichnenEinfachZeilen(p, typ, ziel, ab, ziel.Hoehe());
}

void ZeichnenEinfachZeilen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int von,
                           int bis)
{
    PruefeItermax(p.itermax);
    detail::MitFunktionstyp(typ, [&](auto t) { Raster<decltype(t)::value>(p, ziel, von, bis); });
}

} // namespace fraktal
