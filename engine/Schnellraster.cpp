#include "Schnellraster.h"

#include "Iteration.h"
#include "Zyklensuche.h"

#include <cmath>
#include <cstddef>

namespace fraktal {

namespace {

bool Sicher(long double v) { return std::isfinite(v) && std::fabs(v) <= SichereSchranke; }

// The grid values of one axis by the same additions as ZeichnenEinfach:
// start, start + d, (start + d) + d, ... (anzahl values).
std::vector<long double> Achse(long double start, long double d, int anzahl)
{
    std::vector<long double> werte(static_cast<std::size_t>(anzahl));
    long double v = start;
    for (long double& w : werte) {
        w = v;
        v += d;
    }
    return werte;
}

struct Raster {
    std::vector<long double> re; // columns 0 .. W - 1
    std::vector<long double> im; // grid rows 0 .. H
    int W;
    int H;
    std::int32_t itermax;
    std::int32_t* anzahl; // W * H entries, picture row-major
};

template <Funktionstyp T>
void ZaehleZeile(const Raster& r, int zeile)
{
    const long double cIm = r.im[static_cast<std::size_t>(zeile)];
    std::int32_t* ziel = r.anzahl + static_cast<std::ptrdiff_t>(r.H - zeile) * r.W;
    for (int spalte = 0; spalte < r.W; ++spalte)
        detail::IteriereZyklen<T>(r.itermax, ziel[spalte], r.re[static_cast<std::size_t>(spalte)],
                                  cIm);
}

template <Funktionstyp T>
void ZaehleAlle(const Raster& r, Zeichenwerk& werk)
{
    // Grid rows 1 .. H are the visible ones; row 0 lands below the picture.
    werk.Verteile(r.H, [&r](int k) { ZaehleZeile<T>(r, r.H - k); });
}

} // namespace

// Why SchnellwegSicher proves the drawing free of errors, with M the bound
// SichereSchranke = 1e1000 on the four bounds and W, H >= 1:
// - dx = (rechts - links) / W: |rechts - links| <= 2M is finite, W is not
//   zero, |dx| <= 2M; likewise dy.
// - The walk: after k <= W + 1 <= 2^31 additions |cRe| <= (M + k |dx|)
//   (1 + 2^-64)^k < 2^33 M < 1e1011 = G; likewise cIm.
// - A step starts from z = 0 or from a z that did not escape, so
//   |x|, |y| <= sqrt(200) < 15. A power step's terms are products of at most
//   six such factors and one factor <= 20: below 20 * 15^6 < 2.3e8, so x' and
//   y' stay below 1e9 + G. The exponential has e^x <= e^15 < 3.3e6 and
//   |y| < 2^63 for FSINCOS; x', y' stay below 3.3e6 + G. Then
//   x'x' + y'y' < 2 (1e9 + G)^2 < 1e2023, far below the largest extended value
//   (about 1.19e4932).
// No operation has an infinite or NaN operand or divides by zero and no
// result overflows: none of the three flags can be raised, and the
// per-point checks of ZeichnenEinfach could never throw.
bool SchnellwegSicher(const Zeichenparameter& p, int W, int H)
{
    return W >= 1 && H >= 1 && Sicher(p.links) && Sicher(p.rechts) && Sicher(p.unten)
        && Sicher(p.oben);
}

std::vector<std::int32_t> ZaehleSichtbar(const Zeichenparameter& p, Funktionstyp typ, int W, int H,
                                         Zeichenwerk& werk)
{
    pruefeFunktionstyp(typ);
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    const long double dx = (p.rechts - p.links) / W;
    const long double dy = (p.oben - p.unten) / H;
    const Raster r{Achse(p.links, dx, W), Achse(p.unten, dy, H + 1), W, H, p.itermax,
                   anzahl.data()};
    switch (typ) {
    case Funktionstyp::Grad2:
        ZaehleAlle<Funktionstyp::Grad2>(r, werk);
        break;
    case Funktionstyp::Grad3:
        ZaehleAlle<Funktionstyp::Grad3>(r, werk);
        break;
    case Funktionstyp::Grad4:
        ZaehleAlle<Funktionstyp::Grad4>(r, werk);
        break;
    case Funktionstyp::Grad5:
        ZaehleAlle<Funktionstyp::Grad5>(r, werk);
        break;
    case Funktionstyp::Grad6:
        ZaehleAlle<Funktionstyp::Grad6>(r, werk);
        break;
    case Funktionstyp::Exponential:
        ZaehleAlle<Funktionstyp::Exponential>(r, werk);
        break;
    }
    return anzahl;
}

} // namespace fraktal
