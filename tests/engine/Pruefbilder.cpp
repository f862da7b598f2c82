#include "Pruefbilder.h"

#include <iomanip>

namespace pruef {

using fraktal::Farbwert;

ZaehlZiel::ZaehlZiel(int breite, int hoehe)
    : breite_(breite)
    , hoehe_(hoehe)
    , farbe_(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe), fraktal::clWhite)
    , zahl_(farbe_.size(), 0)
{
}

void ZaehlZiel::Schreibe(int x, int y, Farbwert f)
{
    farbe_[Index(x, y)] = f;
    ++zahl_[Index(x, y)];
    ++gesamt_;
}

testing::AssertionResult NaheBei(long double ist, long double soll, long double toleranz)
{
    const long double abstand = ist > soll ? ist - soll : soll - ist;
    if (abstand <= toleranz)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::setprecision(21) << ist << " differs from " << soll
                                       << " by " << abstand << " > " << toleranz;
}

fraktal::Zeichenparameter Standardansicht()
{
    fraktal::Zeichenparameter p;
    fraktal::SetzeStartwerte(p);
    p.links = -1.5L;
    p.rechts = 2.5L;
    p.unten = -1.5L;
    p.oben = 1.5L;
    p.itermax = 100;
    return p;
}

namespace {

bool Ueber(std::int32_t n, std::int32_t m, std::int32_t prozent)
{
    return 100 * static_cast<std::int64_t>(n) > static_cast<std::int64_t>(m) * prozent;
}

} // namespace

Farbwert ErwarteteFarbe(const fraktal::Zeichenparameter& p, orakel::Ergebnis e)
{
    if (e.gefangen)
        return fraktal::clBlack;
    const std::int32_t n = e.anzahl;
    const std::int32_t m = p.itermax;
    if (Ueber(n, m, p.Bereich1))
        return p.Bereich1Farbe;
    if (Ueber(n, m, p.Bereich2))
        return p.Bereich2Farbe;
    if (Ueber(n, m, p.Bereich3))
        return p.Bereich3Farbe;
    if (Ueber(n, m, p.Hoehenlinien))
        return p.Zwischenfarbe;
    return n % 2 == 1 ? p.Farbe1 : p.Farbe2;
}

std::vector<Farbwert> ErwartetesBild(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ,
                                     int W, int H)
{
    std::vector<Farbwert> bild(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    const long double dx = (p.rechts - p.links) / W;
    const long double dy = (p.oben - p.unten) / H;
    long double cIm = p.unten;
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
