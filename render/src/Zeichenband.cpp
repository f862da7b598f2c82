#include "fraktal/Zeichenband.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Fehler.h"
#include "fraktal/Iteration.h"
#include "fraktal/Vorrat.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/ZeichnenEinfach.h"
#include "fraktal/schnell/Schnellraster.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fraktal {

namespace {

// A picture that keeps nothing, for finding the first error of a drawing.
class Verwerfziel final : public Pixelziel {
public:
    Verwerfziel(int breite, int hoehe) : breite_(breite), hoehe_(hoehe) { }
    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }

protected:
    void Schreibe(int, int, Farbwert) override { }

private:
    int breite_;
    int hoehe_;
};

void BandSchnell(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int zeileVon,
                 int zeileBis, Zeichenwerk& werk, std::stop_token halt)
{
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    const Farbregeln regeln(p);
    Geliehen<std::int32_t> puffer(werk.Zaehlpuffer());
    std::vector<std::int32_t>& anzahl = puffer.Werte();
    const auto schreibeZeile = [&](int zeile) {
        const std::int32_t* n = anzahl.data() + static_cast<std::ptrdiff_t>(zeileBis - zeile) * W;
        ziel.SetzeAnzahlen(0, H - zeile, n, W);
        for (int spalte = 0; spalte < W; ++spalte)
            ziel.SetzePixel(spalte, H - zeile, regeln.Farbe(n[spalte], n[spalte] == p.itermax));
    };
    ZaehleBand(p, typ, W, H, zeileVon, zeileBis, werk, anzahl, schreibeZeile, std::move(halt));
}

} // namespace

void ZeichneBand(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int ersteZeile,
                 int zeilen, Zeichenwerk& werk, std::stop_token halt)
{
    PruefeItermax(p.itermax);
    PruefeFunktionstyp(typ);
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    if (ersteZeile < 0 || zeilen < 1 || ersteZeile > H - zeilen)
        throw std::out_of_range("Band außerhalb des Bildes");
    // Picture row y shows grid row H - y.
    const int zeileBis = H - ersteZeile;
    const int zeileVon = H - (ersteZeile + zeilen - 1);
    if (SchnellwegSicher(p, W, H))
        return BandSchnell(p, typ, ziel, zeileVon, zeileBis, werk, std::move(halt));

    // The bottom band also walks grid row 0, whose points a whole drawing
    // iterates (and may fail on) although they land below the picture.
    const int unterste = zeileVon == 1 ? 0 : zeileVon;
    try {
        ZeichnenEinfachZeilen(p, typ, ziel, unterste, zeileBis);
    } catch (const Gleitkommafehler&) {
        // The whole drawing fails as well, perhaps earlier and otherwise.
        Verwerfziel leer(W, H);
        ZeichnenEinfach(p, typ, leer);
        throw;
    }
}

} // namespace fraktal
