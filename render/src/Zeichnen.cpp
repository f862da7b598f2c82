#include "fraktal/Zeichnen.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Iteration.h"
#include "fraktal/Vorrat.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/ZeichnenEinfach.h"
#include "fraktal/schnell/Schnellraster.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fraktal {

void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, Zeichenwerk& werk,
              std::stop_token halt)
{
    PruefeItermax(p.itermax);
    PruefeFunktionstyp(typ);
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    const Farbregeln regeln(p);
    Geliehen<std::int32_t> puffer(werk.Zaehlpuffer());
    std::vector<std::int32_t>& anzahl = puffer.Werte();
    std::vector<Farbwert> farben(static_cast<std::size_t>(W));
    // The writes of ZeichnenEinfach in its order, without those it makes to
    // row H and column W, which SetzePixel drops; each grid row as soon as it
    // is counted, in one run.
    const auto schreibeZeile = [&](int zeile) {
        const std::int32_t* n = anzahl.data() + static_cast<std::ptrdiff_t>(H - zeile) * W;
        for (int spalte = 0; spalte < W; ++spalte)
            farben[static_cast<std::size_t>(spalte)] =
                regeln.Farbe(n[spalte], n[spalte] == p.itermax);
        ziel.SetzeAnzahlen(0, H - zeile, n, W);
        ziel.SetzeZeile(0, H - zeile, farben.data(), W);
    };
    if (SchnellwegSicher(p, W, H))
        return ZaehleSichtbar(p, typ, W, H, werk, anzahl, schreibeZeile, std::move(halt));
    // Beyond the proved bound the workers watch the flags; from the first
    // row that raised one the plain loop takes over, error and all.
    const int ab =
        ZaehleSichtbarGeprueft(p, typ, W, H, werk, anzahl, schreibeZeile, std::move(halt));
    if (ab == 0 || ab <= H)
        ZeichnenEinfachAb(p, typ, ziel, ab);
}

void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel)
{
    Zeichenwerk werk;
    Zeichnen(p, typ, ziel, werk);
}

} // namespace fraktal
