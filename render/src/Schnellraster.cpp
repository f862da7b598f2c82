#include "fraktal/schnell/Schnellraster.h"

#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"
#include "fraktal/schnell/X87Paar.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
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
    int H; // the top grid row held in anzahl: the picture's H, or a band's top row
    std::int32_t itermax;
    std::int32_t* anzahl; // W entries per grid row, from row H downward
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

// Saves cost a return from the kernel, so they are kept at least this far
// apart (the orbits are those of IteriereZyklen either way).
constexpr std::int32_t Grad2Merkabstand = 128;

// Each start of a pair costs about as much as a few dozen steps, so a point
// makes its first steps alone and joins a pair only if still running after
// them; most points outside the set escape within these.
constexpr std::int32_t Grad2Vorlauf = 32;
static_assert(Grad2Vorlauf < Grad2Merkabstand, "the first steps pass no save step");

// z^2 two points at a time: x87::Grad2Schritte runs both orbits in pieces
// that end at the latest at itermax of either orbit and at the first state at
// which Bahn::Fertig may find the orbit finished (escape or a |z|^2 equal to
// the saved one); every state the kernel passes is one at which Fertig would
// have found nothing, and every other state is handed to Fertig, which also
// saves once a save step has been reached.
class Grad2Zeile {
public:
    Grad2Zeile(const Raster& r, int zeile)
        : r_(r)
        , ziel_(r.anzahl + static_cast<std::ptrdiff_t>(r.H - zeile) * r.W)
    {
        paar_.cIm = r.im[static_cast<std::size_t>(zeile)];
    }

    void Zaehle()
    {
        for (int i = 0; i < 2; ++i)
            Beginne(i);
        while (spalte_[0] >= 0 && spalte_[1] >= 0)
            Stueck();
        for (int i = 0; i < 2; ++i)
            if (spalte_[i] >= 0) {
                Zurueck(i);
                detail::Laufe<Funktionstyp::Grad2>(bahn_[i], r_.itermax, paar_.cRe[i], paar_.cIm);
                ziel_[spalte_[i]] = bahn_[i].n;
            }
    }

private:
    // Fills slot i with the next column whose point outlasts the first
    // steps; the points finished before are written on the way.
    void Beginne(int i)
    {
        while (naechste_ < r_.W) {
            const int spalte = naechste_++;
            const long double cRe = r_.re[static_cast<std::size_t>(spalte)];
            detail::Bahn& b = bahn_[i];
            b = detail::Bahn(Grad2Merkabstand);
            if (detail::LaufeOhneVergleich<Funktionstyp::Grad2>(b, r_.itermax, cRe, paar_.cIm,
                                                                Grad2Vorlauf)) {
                ziel_[spalte] = b.n;
                continue;
            }
            spalte_[i] = spalte;
            paar_.x[i] = b.x;
            paar_.y[i] = b.y;
            paar_.cRe[i] = cRe;
            Gemerkt(i);
            return;
        }
        spalte_[i] = -1;
    }

    void Gemerkt(int i)
    {
        const detail::Merkstelle& m = bahn_[i].gemerkt;
        paar_.sGemerkt[i] = m.x * m.x + m.y * m.y;
    }

    void Zurueck(int i)
    {
        bahn_[i].x = paar_.x[i];
        bahn_[i].y = paar_.y[i];
    }

    std::int32_t BisMerken(int i) const { return bahn_[i].gemerkt.naechste - bahn_[i].n; }

    std::int32_t Spielraum(int i) const { return r_.itermax - bahn_[i].n; }

    // A piece ends at the later of the two save steps (the other orbit saves
    // late, at the piece's end), so that the kernel returns about half as often.
    void Stueck()
    {
        const std::int32_t a = Spielraum(0);
        const std::int32_t b = Spielraum(1);
        std::int32_t gemacht[2];
        x87::Grad2Schritte(paar_, std::min({a, b, std::max(BisMerken(0), BisMerken(1))}), gemacht);
        for (int i = 0; i < 2; ++i) {
            Zurueck(i);
            detail::Bahn& bahn = bahn_[i];
            bahn.n += gemacht[i];
            const std::int32_t vorher = bahn.gemerkt.naechste;
            if (bahn.Fertig<Funktionstyp::Grad2>(r_.itermax)) {
                ziel_[spalte_[i]] = bahn.n;
                Beginne(i);
            } else if (bahn.gemerkt.naechste != vorher) {
                Gemerkt(i);
            }
        }
    }

    const Raster& r_;
    std::int32_t* ziel_;
    x87::Grad2Paar paar_{};
    detail::Bahn bahn_[2];
    int spalte_[2] = {-1, -1};
    int naechste_ = 0;
};

template <>
void ZaehleZeile<Funktionstyp::Grad2>(const Raster& r, int zeile)
{
    Grad2Zeile(r, zeile).Zaehle();
}

// Grid rows erste .. erste + zeilen - 1, rising.
template <Funktionstyp T>
void ZaehleAlle(const Raster& r, int erste, int zeilen, Zeichenwerk& werk,
                const std::function<void(int)>& zeileFertig)
{
    werk.Verteile(
        zeilen, [&r, erste](int k) { ZaehleZeile<T>(r, erste + k); },
        [&zeileFertig, erste](int k) {
            if (zeileFertig)
                zeileFertig(erste + k);
        });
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
    std::vector<std::int32_t> anzahl;
    ZaehleSichtbar(p, typ, W, H, werk, anzahl, {});
    return anzahl;
}

void ZaehleSichtbar(const Zeichenparameter& p, Funktionstyp typ, int W, int H, Zeichenwerk& werk,
                    std::vector<std::int32_t>& anzahl, const std::function<void(int)>& zeileFertig)
{
    // Grid rows 1 .. H are the visible ones; row 0 lands below the picture.
    ZaehleBand(p, typ, W, H, 1, H, werk, anzahl, zeileFertig);
}

void ZaehleBand(const Zeichenparameter& p, Funktionstyp typ, int W, int H, int zeileVon,
                int zeileBis, Zeichenwerk& werk, std::vector<std::int32_t>& anzahl,
                const std::function<void(int)>& zeileFertig)
{
    PruefeFunktionstyp(typ);
    const int zeilen = zeileBis - zeileVon + 1;
    anzahl.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(zeilen), 0);
    const long double dx = (p.rechts - p.links) / W;
    const long double dy = (p.oben - p.unten) / H;
    // The rows below the band are walked too: each grid value is the sum of
    // the same additions as in a whole drawing.
    const Raster r{Achse(p.links, dx, W), Achse(p.unten, dy, zeileBis + 1), W, zeileBis, p.itermax,
                   anzahl.data()};
    detail::MitFunktionstyp(typ, [&](auto t) {
        ZaehleAlle<decltype(t)::value>(r, zeileVon, zeilen, werk, zeileFertig);
    });
}

} // namespace fraktal
