#include "fraktal/schnell/Schnellraster.h"

#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"
#include "fraktal/schnell/X87Drei.h"
#include "fraktal/schnell/X87Steuerwort.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

// Each start of an orbit in the kernel costs about as much as a few dozen
// steps, so a point makes its first steps alone and joins only if still
// running after them; most points outside the set escape within these.
constexpr std::int32_t Grad2Vorlauf = 16;
static_assert(Grad2Vorlauf < Grad2Merkabstand, "the first steps pass no save step");

// The kernel's points: |cRe|, |cIm| <= 2,1, so |c| < 3.
constexpr long double Grad2Kernbereich = 2.1L;

// z^2 three points at a time: x87::Grad2Bloecke steps them in blocks of
// 12 steps without checks; the block ends are handed to Bahn::Fertig, which
// checks, compares with the saved value and saves as IteriereZyklen does
// (late saves only find a cycle later). Blocks end before itermax.
//
// Why no escape inside a block goes unseen, for |c| < 3 and a block that
// starts from a state z the plain test has passed (fl(|z|^2) <= 10, so
// |z|^2 < 10,01): each computed step is z^2 - c up to a relative error of a
// few 2^-64 in each part. Let the plain test find fl(|z_j|^2) > 10 at a step
// j of the block, so |z_j| > 3,16. Then |z_j+1| >= |z_j|^2 - |c| - (rounding)
// > 3,16 |z_j| - 3 - ... > 2 |z_j|: the orbit keeps growing, and at the
// block end |z| > 3,16 forces |x| >= 2 or |y| >= 2 (else |z|^2 < 8), the
// kernel's filter. So a block whose end passes the filter had no escape, and
// Fertig's test there is that of the plain loop. A block whose end fails it
// is replayed from its start with the plain test, which gives the exact
// count (the filter also fails without an escape, e.g. near c = 2, then the
// replay simply reaches the same end). No overflow: from |z| < 3,17 each step
// at most squares 2 |z| + 3, so after 12 steps |z| < 15^2048 < 1e2410, and
// the products of the last step stay below 1e2410 too: far below the largest
// extended value, so no flag is raised and no value is infinite or NaN.
class Grad2Zeile {
public:
    Grad2Zeile(const Raster& r, int zeile)
        : r_(r)
        , ziel_(r.anzahl + static_cast<std::ptrdiff_t>(r.H - zeile) * r.W)
        , imInnen_(std::fabs(r.im[static_cast<std::size_t>(zeile)]) <= Grad2Kernbereich)
    {
        drei_.cIm = r.im[static_cast<std::size_t>(zeile)];
    }

    void Zaehle()
    {
        for (int i = 0; i < 3; ++i)
            Beginne(i);
        while (spalte_[0] >= 0 || spalte_[1] >= 0 || spalte_[2] >= 0)
            Bloecke();
    }

private:
    // Fills slot i with the next column whose point outlasts the first
    // steps and may use the kernel; the points finished before are written
    // on the way.
    void Beginne(int i)
    {
        while (naechste_ < r_.W) {
            const int spalte = naechste_++;
            const long double cRe = r_.re[static_cast<std::size_t>(spalte)];
            detail::Bahn& b = bahn_[i];
            b = detail::Bahn(Grad2Merkabstand);
            if (!imInnen_ || std::fabs(cRe) > Grad2Kernbereich) {
                detail::Laufe<Funktionstyp::Grad2>(b, r_.itermax, cRe, drei_.cIm);
            } else if (!detail::LaufeOhneVergleich<Funktionstyp::Grad2>(b, r_.itermax, cRe,
                                                                        drei_.cIm, Grad2Vorlauf)
                       && Aufnehmen(i, spalte, cRe)) {
                return;
            }
            ziel_[spalte] = b.n;
        }
        spalte_[i] = -1;
    }

    // Takes the running orbit of bahn_[i] into the kernel, or finishes it
    // plainly when less than a block is left before itermax (false).
    bool Aufnehmen(int i, int spalte, long double cRe)
    {
        detail::Bahn& b = bahn_[i];
        if (r_.itermax - b.n < x87::Grad2Block) {
            detail::Laufe<Funktionstyp::Grad2>(b, r_.itermax, cRe, drei_.cIm);
            return false;
        }
        spalte_[i] = spalte;
        drei_.cRe[i] = cRe;
        drei_.stand[0].x[i] = b.x;
        drei_.stand[0].y[i] = b.y;
        drei_.gemerktX[i] = b.gemerkt.x;
        return true;
    }

    // An empty slot steps a copy of a running orbit, whose result is not used.
    void Fuelle()
    {
        int voll = 0;
        while (spalte_[voll] < 0)
            ++voll;
        for (int i = 0; i < 3; ++i)
            if (spalte_[i] < 0) {
                drei_.cRe[i] = drei_.cRe[voll];
                drei_.stand[0].x[i] = drei_.stand[0].x[voll];
                drei_.stand[0].y[i] = drei_.stand[0].y[voll];
                drei_.gemerktX[i] = drei_.gemerktX[voll];
            }
    }

    // Blocks up to the last save step of the three (the others save late)
    // and never past itermax.
    std::int32_t Blockzahl() const
    {
        std::int32_t bisItermax = std::numeric_limits<std::int32_t>::max();
        std::int32_t bisMerken = 1;
        for (int i = 0; i < 3; ++i)
            if (spalte_[i] >= 0) {
                const detail::Bahn& b = bahn_[i];
                bisItermax = std::min(bisItermax, (r_.itermax - b.n) / x87::Grad2Block);
                const std::int32_t merken = b.gemerkt.naechste - b.n;
                bisMerken = std::max(bisMerken, (merken + x87::Grad2Block - 1) / x87::Grad2Block);
            }
        return std::min(bisItermax, bisMerken);
    }

    void Bloecke()
    {
        Fuelle();
        const x87::Grad2Ende ende = x87::Grad2Bloecke(drei_, Blockzahl());
        for (int i = 0; i < 3; ++i)
            if (spalte_[i] >= 0)
                Blockende(i, ende);
    }

    void Blockende(int i, const x87::Grad2Ende& ende)
    {
        const x87::Grad2Stand& vorher = drei_.stand[ende.anfang];
        const x87::Grad2Stand& nachher = drei_.stand[1 - ende.anfang];
        detail::Bahn& b = bahn_[i];
        b.n += ende.bloecke * x87::Grad2Block;
        const long double cRe = drei_.cRe[i];
        bool fertig = false;
        if (std::fabs(nachher.x[i]) >= 2 || std::fabs(nachher.y[i]) >= 2) {
            b.x = vorher.x[i];
            b.y = vorher.y[i];
            const std::int32_t bis = b.n;
            b.n -= x87::Grad2Block;
            fertig =
                detail::LaufeOhneVergleich<Funktionstyp::Grad2>(b, r_.itermax, cRe, drei_.cIm, bis);
        } else {
            b.x = nachher.x[i];
            b.y = nachher.y[i];
        }
        if (!fertig)
            fertig = b.Fertig<Funktionstyp::Grad2>(r_.itermax);
        if (!fertig && r_.itermax - b.n < x87::Grad2Block) {
            detail::Laufe<Funktionstyp::Grad2>(b, r_.itermax, cRe, drei_.cIm);
            fertig = true;
        }
        if (fertig) {
            ziel_[spalte_[i]] = b.n;
            Beginne(i);
            return;
        }
        drei_.stand[0].x[i] = b.x;
        drei_.stand[0].y[i] = b.y;
        drei_.gemerktX[i] = b.gemerkt.x;
    }

    const Raster& r_;
    std::int32_t* ziel_;
    bool imInnen_;
    x87::Grad2Drei drei_{};
    detail::Bahn bahn_[3];
    int spalte_[3] = {-1, -1, -1};
    int naechste_ = 0;
};

template <>
void ZaehleZeile<Funktionstyp::Grad2>(const Raster& r, int zeile)
{
    Grad2Zeile(r, zeile).Zaehle();
}

// Schritt<Exponential> with ExpSchnell for x87::Exp (bit for bit the same).
template <bool mitKonstante>
void ExpSchritt(long double& x, long double& y, long double cRe, long double cIm)
{
    const long double ex = x87::ExpSchnell<mitKonstante>(x);
    long double s;
    long double c;
    x87::SinCos(y, s, c);
    x = ex * c - cRe;
    y = ex * s - cIm;
}

// The first step from z = 0 written out: Exp(+0) = 1 (t = +0 * log2e = +0,
// n = +0, f = +-0, F2XM1 gives +-0, + 1 gives 1, FSCALE by 0 keeps it) and
// FSINCOS(+0) = (+0, 1) in every rounding mode, so x' = 1*1 - cRe and
// y' = 1*(+0) - cIm are 1 - cRe and +0 - cIm exactly.
template <bool mitKonstante>
void ZaehleExpZeile(const Raster& r, int zeile)
{
    const long double cIm = r.im[static_cast<std::size_t>(zeile)];
    std::int32_t* ziel = r.anzahl + static_cast<std::ptrdiff_t>(r.H - zeile) * r.W;
    for (int spalte = 0; spalte < r.W; ++spalte) {
        const long double cRe = r.re[static_cast<std::size_t>(spalte)];
        detail::Bahn b;
        b.n = 1;
        b.x = 1.0L - cRe;
        b.y = 0.0L - cIm;
        if (!b.Fertig<Funktionstyp::Exponential>(r.itermax))
            detail::Laufe<Funktionstyp::Exponential, &ExpSchritt<mitKonstante>>(b, r.itermax, cRe,
                                                                                cIm);
        ziel[spalte] = b.n;
    }
}

// The rounding constant of ExpSchnell is exact only when rounding to nearest
// with 64 bits, so the control word in force (taken over from the caller)
// decides.
template <>
void ZaehleZeile<Funktionstyp::Exponential>(const Raster& r, int zeile)
{
    if (x87::RundetNaechst64(x87::LiesSteuerwort()))
        ZaehleExpZeile<true>(r, zeile);
    else
        ZaehleExpZeile<false>(r, zeile);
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
