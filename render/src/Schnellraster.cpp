#include "fraktal/schnell/Schnellraster.h"

#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"
#include "fraktal/schnell/Bloecke.h"
#include "fraktal/schnell/Innenbeweis.h"
#include "fraktal/schnell/Raster.h"
#include "fraktal/schnell/X87Drei.h"
#include "fraktal/schnell/X87Steuerwort.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace fraktal {

namespace {

using detail::Achse;
using detail::Raster;

bool Sicher(long double v) { return std::isfinite(v) && std::fabs(v) <= SichereSchranke; }

// Saves cost a return from the kernel, so they are kept at least this far
// apart (the orbits are those of IteriereZyklen either way); the z^2 kernel
// costs most to leave, the others' steps most to waste.
template <Funktionstyp T>
constexpr std::int32_t Merkabstand = T == Funktionstyp::Grad2 ? 128 : 32;

// Each start of an orbit in a kernel costs some steps, so a point makes its
// first steps alone and joins only if still running after them; most points
// outside the set escape within these.
template <Funktionstyp T>
constexpr std::int32_t Vorlauf = T == Funktionstyp::Grad2 ? 12 : 8;
static_assert((Vorlauf<Funktionstyp::Grad2> < Merkabstand<Funktionstyp::Grad2>)&&(
                  Vorlauf<Funktionstyp::Grad6> < Merkabstand<Funktionstyp::Grad6>),
              "the first steps pass no save step");

// The kernels' points: |cRe|, |cIm| <= 2,1, so |c| < 3.
constexpr long double Kernbereich = 2.1L;

// The block kernel of type T: three orbits by x87::Grad2Bloecke for z^2,
// two by detail::PotenzBloecke for the other powers.
template <Funktionstyp T>
struct Kern {
    static constexpr int N = 2;
    static detail::Blockende Bloecke(detail::Blockdaten<2>& d, std::int32_t bloecke)
    {
        return detail::PotenzBloecke<T>(d, bloecke);
    }
};

template <>
struct Kern<Funktionstyp::Grad2> {
    static constexpr int N = 3;
    static detail::Blockende Bloecke(detail::Blockdaten<3>& d, std::int32_t bloecke)
    {
        return x87::Grad2Bloecke(d, bloecke);
    }
};

// The early-interior attempt after a point's first steps succeeds for most
// points inside a small copy of the set and costs up to Innenperiode steps
// elsewhere (outside, or where the period is longer). Neighbours behave
// alike, so each row keeps a balance: a proof adds Gutschrift (up to
// Hoechstguthaben), a failure takes one, and at zero only every
// Probeabstand-th point is tried, to notice when proofs pay again. This
// chooses only the time; the counts are the same either way.
class Versuchskonto {
public:
    bool Versuchen() { return guthaben_ > 0 || ++probe_ % Probeabstand == 0; }

    // After an attempt: bewiesen, or ended by an escape (fertig: those steps
    // were due anyway, only made plainly), or failed.
    void Verbuche(bool bewiesen, bool fertig)
    {
        if (bewiesen)
            guthaben_ = std::min(guthaben_ + Gutschrift, Hoechstguthaben);
        else if (!fertig)
            guthaben_ = std::max(guthaben_ - 1, 0);
    }

private:
    static constexpr int Gutschrift = 4;
    static constexpr int Hoechstguthaben = 16;
    static constexpr int Probeabstand = 16;

    int guthaben_ = Hoechstguthaben;
    int probe_ = 0;
};

// The powers N points at a time: the kernel steps them in blocks of L steps
// without checks; the block ends are handed to Bahn::Fertig, which checks,
// compares with the saved value and saves as IteriereZyklen does (late saves
// only find a cycle later). Blocks end before itermax.
//
// Why no escape inside a block goes unseen, for z^d - c with |c| < 3 and a
// block that starts from a state z the plain test has passed
// (fl(|z|^2) <= 10, so |z| < 3,17): each computed step is z^d - c up to a
// relative error of a few 2^-64 in each term. Let the plain test find
// fl(|z_j|^2) > 10 at a step j of the block, so |z_j| > 3,16. Then
// |z_j+1| >= |z_j|^d - |c| - (rounding) > 3,16 |z_j| - 3 - ... > 2 |z_j|:
// the orbit keeps growing, and at the block end |z| > 3,16 forces |x| >= 2
// or |y| >= 2 (else |z|^2 < 8), the kernels' filter. So a block whose end
// passes the filter had no escape, and Fertig's test there is that of the
// plain loop. A block whose end fails it is replayed from its start with the
// plain test, which gives the exact count (the filter also fails without an
// escape, e.g. near c = 2, then the replay reaches the same end).
// No overflow: with B_0 = 3,17 and B_k+1 = B_k^d + 3 bounding |z| after k
// steps, the largest value a step from B_k forms is below 20 B_k^d. The
// last step of a block starts from B_(L-1): z^2, L = 12: B_11 < 1e1147;
// z^3, L = 8: B_7 < 1e1125; z^4, L = 6: B_5 < 1e517; z^5, L = 5:
// B_4 < 1e314; z^6, L = 5: B_4 < 1e650. Each 20 B^d stays below 1e4000,
// far below the largest extended value, so no flag is raised and no value
// is infinite or NaN.
template <Funktionstyp T>
class Blockzeile {
public:
    Blockzeile(const Raster& r, int zeile)
        : r_(r)
        , ziel_(r.Zeile(zeile))
        , imInnen_(std::fabs(r.im[static_cast<std::size_t>(zeile)]) <= Kernbereich)
        , beweisbar_(T == Funktionstyp::Grad2 && x87::Signifikand64(x87::LiesSteuerwort()))
        , geschlossen_(beweisbar_ && r.itermax > LohnendGeschlossen)
    {
        daten_.cIm = r.im[static_cast<std::size_t>(zeile)];
    }

    void Zaehle()
    {
        for (int i = 0; i < N; ++i)
            Beginne(i);
        while (Laeuft()) {
            Zeichenwerk::PruefeAbbruch();
            Bloecke();
        }
    }

private:
    static constexpr int N = Kern<T>::N;
    static constexpr std::int32_t L = detail::Blocklaenge<T>;

    // Early-interior attempts: one right after the first steps, where
    // Versuchen allows it; then at the first block end seen at or after
    // steps 48, 96, 192, ..., if the orbit came back near where the block
    // started (Kehrt): an orbit must come close to its cycle before a proof
    // can succeed, and each attempt costs up to Innenperiode plain steps, so
    // the attempts thin out.
    static constexpr std::int32_t Erster = 48;
    // An attempt costs about as much as this many kernel steps; it is made
    // only where more steps than that are left.
    static constexpr std::int32_t Lohnend = 8 * detail::Innenperiode;
    static std::int32_t Naechster(std::int32_t n)
    {
        return n < std::numeric_limits<std::int32_t>::max() / 2
            ? 2 * n
            : std::numeric_limits<std::int32_t>::max();
    }

    // Columns between looks at the cancel signal in Beginne.
    static constexpr int Pruefabstand = 32;
    // The closed-form cycles of the cardioid and the disk about c = 1 are
    // tried once, after the first steps. An attempt costs about as much as
    // LohnendGeschlossen plain steps.
    static constexpr std::int32_t LohnendGeschlossen = 48;

    bool Laeuft() const
    {
        for (int i = 0; i < N; ++i)
            if (spalte_[i] >= 0)
                return true;
        return false;
    }

    // Fills slot i with the next column whose point outlasts the first
    // steps and may use the kernel; the points finished before are written
    // on the way. Each of those takes a few steps only, so the cancel signal
    // is looked at every Pruefabstand columns.
    void Beginne(int i)
    {
        while (naechste_ < r_.W) {
            const int spalte = naechste_++;
            if (spalte % Pruefabstand == 0)
                Zeichenwerk::PruefeAbbruch();
            const long double cRe = r_.re[static_cast<std::size_t>(spalte)];
            std::int32_t n;
            if (!imInnen_ || std::fabs(cRe) > Kernbereich) {
                detail::Bahn b(Merkabstand<T>);
                detail::Laufe<T>(b, r_.itermax, cRe, daten_.cIm);
                n = b.n;
            } else {
                long double x;
                long double y;
                if (!Vorlaufe(cRe, x, y, n) && Aufnehmen(i, spalte, cRe, x, y, n))
                    return;
            }
            ziel_[spalte] = n;
        }
        spalte_[i] = -1;
    }

    // The first Vorlauf steps of the point from z = 0 (fewer at itermax), in
    // registers: true when it escaped or reached itermax, with the count in
    // n. No save step falls among them, so they are those of IteriereZyklen.
    bool Vorlaufe(long double cRe, long double& x, long double& y, std::int32_t& n) const
    {
        const long double cIm = daten_.cIm;
        long double a = 0;
        long double b = 0;
        std::int32_t k = 0;
        bool fertig;
        do {
            ++k;
            detail::Schritt<T>(a, b, cRe, cIm);
            fertig = detail::Schranke<T> < a * a + b * b || k == r_.itermax;
        } while (!fertig && k < Vorlauf<T>);
        x = a;
        y = b;
        n = k;
        return fertig;
    }

    // Takes the running orbit at (x, y) after n steps into the kernel, or
    // finishes it (false, with the count in n): at once where the
    // closed-form proof succeeds, after the early attempt where that
    // succeeds or the orbit escapes on the way, plainly when less than a
    // block is left before itermax.
    bool Aufnehmen(int i, int spalte, long double cRe, long double x, long double y,
                   std::int32_t& n)
    {
        detail::Bahn& b = bahn_[i];
        b = detail::Bahn(Merkabstand<T>);
        b.x = x;
        b.y = y;
        b.n = n;
        if (geschlossen_ && detail::BeweiseGeschlossen(cRe, daten_.cIm, b.x, b.y)) {
            n = r_.itermax;
            return false;
        }
        bool fertig = false;
        if (beweisbar_ && r_.itermax - b.n > Lohnend && konto_.Versuchen()) {
            fertig = detail::BeweiseGefangen<Funktionstyp::Grad2>(b.x, b.y, b.n, r_.itermax, cRe,
                                                                  daten_.cIm);
            konto_.Verbuche(fertig && b.n == r_.itermax, fertig);
        }
        if (!fertig && r_.itermax - b.n < L) {
            detail::Laufe<T>(b, r_.itermax, cRe, daten_.cIm);
            fertig = true;
        }
        if (fertig) {
            n = b.n;
            return false;
        }
        spalte_[i] = spalte;
        beweisBei_[i] = Erster;
        daten_.cRe[i] = cRe;
        daten_.stand[0].x[i] = b.x;
        daten_.stand[0].y[i] = b.y;
        daten_.gemerktX[i] = b.gemerkt.x;
        return true;
    }

    // An empty slot steps a copy of a running orbit, whose result is not used.
    void Fuelle()
    {
        int voll = 0;
        while (spalte_[voll] < 0)
            ++voll;
        for (int i = 0; i < N; ++i)
            if (spalte_[i] < 0) {
                daten_.cRe[i] = daten_.cRe[voll];
                daten_.stand[0].x[i] = daten_.stand[0].x[voll];
                daten_.stand[0].y[i] = daten_.stand[0].y[voll];
                daten_.gemerktX[i] = daten_.gemerktX[voll];
            }
    }

    // Blocks up to the last save step of the orbits (the others save late)
    // and never past itermax.
    std::int32_t Blockzahl() const
    {
        std::int32_t bisItermax = std::numeric_limits<std::int32_t>::max();
        std::int32_t bisMerken = 1;
        for (int i = 0; i < N; ++i)
            if (spalte_[i] >= 0) {
                const detail::Bahn& b = bahn_[i];
                bisItermax = std::min(bisItermax, (r_.itermax - b.n) / L);
                const std::int32_t halt =
                    beweisbar_ ? std::min(b.gemerkt.naechste, beweisBei_[i]) : b.gemerkt.naechste;
                bisMerken = std::max(bisMerken, (halt - b.n + L - 1) / L);
            }
        return std::min(bisItermax, bisMerken);
    }

    void Bloecke()
    {
        Fuelle();
        const detail::Blockende ende = Kern<T>::Bloecke(daten_, Blockzahl());
        for (int i = 0; i < N; ++i)
            if (spalte_[i] >= 0)
                Blockende(i, ende);
    }

    // True when orbit i came back close to where the block started: a cycle
    // whose period divides the block length is near, worth an attempt.
    static bool Kehrt(const detail::Blockstand<N>& vorher, const detail::Blockstand<N>& nachher,
                      int i)
    {
        const long double dx = nachher.x[i] - vorher.x[i];
        const long double dy = nachher.y[i] - vorher.y[i];
        return dx * dx + dy * dy < detail::Wiederkehr<T>;
    }

    void Blockende(int i, const detail::Blockende& ende)
    {
        const detail::Blockstand<N>& vorher = daten_.stand[ende.anfang];
        const detail::Blockstand<N>& nachher = daten_.stand[1 - ende.anfang];
        detail::Bahn& b = bahn_[i];
        b.n += ende.bloecke * L;
        const long double cRe = daten_.cRe[i];
        bool fertig = false;
        if (std::fabs(nachher.x[i]) >= 2 || std::fabs(nachher.y[i]) >= 2) {
            b.x = vorher.x[i];
            b.y = vorher.y[i];
            const std::int32_t bis = b.n;
            b.n -= L;
            fertig = detail::LaufeOhneVergleich<T>(b, r_.itermax, cRe, daten_.cIm, bis);
        } else {
            b.x = nachher.x[i];
            b.y = nachher.y[i];
        }
        if (!fertig)
            fertig = b.template Fertig<T>(r_.itermax);
        if (!fertig && beweisbar_ && b.n >= beweisBei_[i] && r_.itermax - b.n > Lohnend) {
            beweisBei_[i] = Naechster(b.n);
            if (Kehrt(vorher, nachher, i))
                fertig = detail::BeweiseGefangen<Funktionstyp::Grad2>(b.x, b.y, b.n, r_.itermax,
                                                                      cRe, daten_.cIm);
        }
        if (!fertig && r_.itermax - b.n < L) {
            detail::Laufe<T>(b, r_.itermax, cRe, daten_.cIm);
            fertig = true;
        }
        if (fertig) {
            ziel_[spalte_[i]] = b.n;
            Beginne(i);
            return;
        }
        daten_.stand[0].x[i] = b.x;
        daten_.stand[0].y[i] = b.y;
        daten_.gemerktX[i] = b.gemerkt.x;
    }

    const Raster& r_;
    std::int32_t* ziel_;
    bool imInnen_;
    // The early-interior test at each save (z^2 only so far): its rounding
    // bounds hold for a 64-bit significand.
    bool beweisbar_;
    // The closed-form attempts (z^2 only), where enough steps may be saved.
    bool geschlossen_;
    std::int32_t beweisBei_[N]; // the step of each orbit's next attempt
    detail::Blockdaten<N> daten_{};
    detail::Bahn bahn_[N];
    int spalte_[N];
    int naechste_ = 0;
    Versuchskonto konto_;
};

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

// The exponential one point after the other. After the first steps a point
// alternates early-interior attempts with stretches under cycle detection.
// An attempt's search steps are the orbit's own steps, so a search that
// finds no near-return costs little; a failed proof costs the disk steps of
// one period, so each failure doubles the stretch before the next attempt.
template <bool mitKonstante>
class Expzeile {
public:
    Expzeile(const Raster& r, int zeile)
        : r_(r)
        , cIm_(r.im[static_cast<std::size_t>(zeile)])
        , ziel_(r.Zeile(zeile))
        , beweisbar_(x87::Signifikand64(x87::LiesSteuerwort()))
    {
    }

    void Zaehle()
    {
        for (int spalte = 0; spalte < r_.W; ++spalte)
            ziel_[spalte] = Anzahl(r_.re[static_cast<std::size_t>(spalte)]);
    }

private:
    static constexpr Funktionstyp T = Funktionstyp::Exponential;
    static constexpr detail::Schrittfunktion S = &ExpSchritt<mitKonstante>;
    // Most points outside the set escape within these steps.
    static constexpr std::int32_t Vorlauf = 8;
    // The first stretch under cycle detection between two attempts.
    static constexpr std::int32_t Strecke = 4;
    // An attempt is made only where more steps than this are left.
    static constexpr std::int32_t Lohnend = 2 * detail::Innenperiode;
    // Steps between looks at the cancel signal, some milliseconds.
    static constexpr std::int32_t Pruefstrecke = 1 << 16;

    // The first step from z = 0 written out: Exp(+0) = 1 (t = +0 * log2e =
    // +0, n = +0, f = +-0, F2XM1 gives +-0, + 1 gives 1, FSCALE by 0 keeps
    // it) and FSINCOS(+0) = (+0, 1) in every rounding mode, so x' = 1*1 - cRe
    // and y' = 1*(+0) - cIm are 1 - cRe and +0 - cIm exactly. The attempts
    // step the orbit on without comparisons, which only postpones finding a
    // cycle (see LaufeOhneVergleich).
    std::int32_t Anzahl(long double cRe)
    {
        detail::Bahn b;
        b.n = 1;
        b.x = 1.0L - cRe;
        b.y = 0.0L - cIm_;
        if (b.Fertig<T>(r_.itermax)
            || detail::LaufeBis<T, S>(b, r_.itermax, cRe, cIm_, std::min(Vorlauf, r_.itermax)))
            return b.n;
        std::int32_t strecke = Strecke;
        while (beweisbar_ && r_.itermax - b.n > Lohnend) {
            const std::int32_t n = b.n;
            if (detail::BeweiseGefangen<T, S>(b.x, b.y, b.n, r_.itermax, cRe, cIm_))
                return b.n;
            // A search ended early by a near-return: the proof failed.
            if (b.n - n < detail::Innenperiode)
                strecke = strecke < r_.itermax / 2 ? 2 * strecke : r_.itermax;
            if (Laufe(b, cRe, b.n + std::min(strecke, r_.itermax - b.n)))
                return b.n;
        }
        Laufe(b, cRe, r_.itermax);
        return b.n;
    }

    // Steps the orbit under cycle detection up to step grenze (true when it
    // is finished before), in pieces between looks at the cancel signal:
    // a single point may take hours.
    bool Laufe(detail::Bahn& b, long double cRe, std::int32_t grenze) const
    {
        while (b.n < grenze) {
            Zeichenwerk::PruefeAbbruch();
            const std::int32_t bis = b.n + std::min(Pruefstrecke, grenze - b.n);
            if (detail::LaufeBis<T, S>(b, r_.itermax, cRe, cIm_, bis))
                return true;
        }
        return false;
    }

    const Raster& r_;
    long double cIm_;
    std::int32_t* ziel_;
    // The rounding bounds of the proof hold for a 64-bit significand.
    bool beweisbar_;
};

// One grid row of type T: the powers by their block kernel, the exponential
// point by point. The rounding constant of ExpSchnell is exact only when
// rounding to nearest with 64 bits, so the control word in force (taken
// over from the caller) decides.
template <Funktionstyp T>
void ZaehleZeile(const Raster& r, int zeile)
{
    if constexpr (T == Funktionstyp::Exponential) {
        if (x87::RundetNaechst64(x87::LiesSteuerwort()))
            Expzeile<true>(r, zeile).Zaehle();
        else
            Expzeile<false>(r, zeile).Zaehle();
    } else {
        Blockzeile<T>(r, zeile).Zaehle();
    }
}

// Rows whose grid values all lie below this in size: every square in their
// orbits is subnormal or zero, so every step takes the x87's slow microcode
// path. z^2 lies far below half an ulp of c, so z^2 - c rounds back to a
// value already seen and the orbit is fixed after two or three steps;
// IteriereZyklen, saving from the first step on, finds that at once, where
// the pair path would first make Grad2Merkabstand slow steps. Both count as
// Iteriere does (see IteriereZyklen): the choice changes only the time.
constexpr long double WinzigeSchranke = 0x1p-8191L;

bool Winzig(long double v) { return std::fabs(v) < WinzigeSchranke; }

bool Winzig(const std::vector<long double>& werte)
{
    return std::all_of(werte.begin(), werte.end(), [](long double v) { return Winzig(v); });
}

// One point after the other by IteriereZyklen, whatever the type.
template <Funktionstyp T>
void ZaehleZeileEinzeln(const Raster& r, int zeile)
{
    const long double cIm = r.im[static_cast<std::size_t>(zeile)];
    std::int32_t* ziel = r.Zeile(zeile);
    for (int spalte = 0; spalte < r.W; ++spalte)
        detail::IteriereZyklen<T>(r.itermax, ziel[spalte], r.re[static_cast<std::size_t>(spalte)],
                                  cIm);
}

// Grid rows erste .. erste + zeilen - 1, rising.
template <Funktionstyp T>
void ZaehleAlle(const Raster& r, int erste, int zeilen, Zeichenwerk& werk,
                const std::function<void(int)>& zeileFertig, std::stop_token halt)
{
    const bool winzig = Winzig(r.re);
    werk.Verteile(
        zeilen,
        [&r, erste, winzig](int k) {
            if (winzig && Winzig(r.im[static_cast<std::size_t>(erste + k)]))
                ZaehleZeileEinzeln<T>(r, erste + k);
            else
                ZaehleZeile<T>(r, erste + k);
        },
        [&zeileFertig, erste](int k) {
            if (zeileFertig)
                zeileFertig(erste + k);
        },
        std::move(halt));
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
                    std::vector<std::int32_t>& anzahl, const std::function<void(int)>& zeileFertig,
                    std::stop_token halt)
{
    // Grid rows 1 .. H are the visible ones; row 0 lands below the picture.
    ZaehleBand(p, typ, W, H, 1, H, werk, anzahl, zeileFertig, std::move(halt));
}

void ZaehleBand(const Zeichenparameter& p, Funktionstyp typ, int W, int H, int zeileVon,
                int zeileBis, Zeichenwerk& werk, std::vector<std::int32_t>& anzahl,
                const std::function<void(int)>& zeileFertig, std::stop_token halt)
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
        ZaehleAlle<decltype(t)::value>(r, zeileVon, zeilen, werk, zeileFertig, halt);
    });
}

} // namespace fraktal
