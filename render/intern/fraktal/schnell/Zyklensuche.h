#pragma once

#include "fraktal/detail/Schritt.h"

#include <cstdint>
#include <limits>

namespace fraktal::detail {

// The saved orbit value of the cycle detection: z_0 = 0 at first, then
// z_n whenever n reaches the next save step, the intervals growing as
// n/16 + 1 but never below mindestabstand. A periodic orbit is found as soon
// as a value on the cycle has been saved and an interval at least as long as
// the period passes: for the short periods that dominate, about n/16 steps
// after the orbit has become periodic (Brent's powers of two would wait up to
// n steps), for any period once n has grown to 16 periods. A larger
// mindestabstand saves less often, for callers to whom each save costs.
struct Merkstelle {
    long double x = 0;
    long double y = 0;
    std::int32_t naechste;
    std::int32_t mindestabstand;

    explicit Merkstelle(std::int32_t abstand = 1) : naechste(abstand), mindestabstand(abstand) { }

    bool Wiederholt(long double zx, long double zy) const { return zx == x && zy == y; }

    // Saves at the save step, or at the first state after it for callers
    // that step in pieces (a late save only finds a cycle later).
    void Merke(std::int32_t n, long double zx, long double zy)
    {
        if (n < naechste)
            return;
        x = zx;
        y = zy;
        naechste = Naechste(n, mindestabstand);
    }

    // n + max(n/16 + 1, abstand), saturated so that it cannot wrap (only
    // steps below itermax <= 2^31 - 1 save).
    static std::int32_t Naechste(std::int32_t n, std::int32_t abstand)
    {
        constexpr std::int64_t groesste = std::numeric_limits<std::int32_t>::max();
        const std::int64_t schritt = n / 16 + 1;
        const std::int64_t m = std::int64_t{n} + (schritt > abstand ? schritt : abstand);
        return static_cast<std::int32_t>(m < groesste ? m : groesste);
    }
};

// The state of one orbit under cycle detection, to be stepped in pieces.
struct Bahn {
    long double x = 0;
    long double y = 0;
    std::int32_t n = 0;
    Merkstelle gemerkt;

    explicit Bahn(std::int32_t abstand = 1) : gemerkt(abstand) { }

    // The checks after step n of IteriereZyklen: true when the orbit is
    // finished, with anzahl in n (itermax for a found cycle).
    template <Funktionstyp T>
    bool Fertig(std::int32_t itermax)
    {
        if (Schranke<T> < x * x + y * y || n == itermax)
            return true;
        if (gemerkt.Wiederholt(x, y)) {
            n = itermax;
            return true;
        }
        gemerkt.Merke(n, x, y);
        return false;
    }
};

// A step of type T with Schritt<T>'s results bit for bit.
using Schrittfunktion = void (*)(long double& x, long double& y, long double cRe, long double cIm);

// Steps the orbit until it is finished (true) or has made grenze steps
// (false). Works on a local copy, which the compiler keeps in registers.
template <Funktionstyp T, Schrittfunktion S = &Schritt<T>>
inline bool LaufeBis(Bahn& bahn, std::int32_t itermax, long double cRe, long double cIm,
                     std::int32_t grenze)
{
    Bahn b = bahn;
    bool fertig;
    do {
        ++b.n;
        S(b.x, b.y, cRe, cIm);
        fertig = b.Fertig<T>(itermax);
    } while (!fertig && b.n < grenze);
    bahn = b;
    return fertig;
}

// Steps the orbit until it escapes or reaches itermax (true) or has made
// grenze steps (false), without comparing with the saved value: skipped
// comparisons only postpone finding a cycle. grenze must lie before the next
// save step, which is not made here.
template <Funktionstyp T>
inline bool LaufeOhneVergleich(Bahn& bahn, std::int32_t itermax, long double cRe, long double cIm,
                               std::int32_t grenze)
{
    long double x = bahn.x;
    long double y = bahn.y;
    std::int32_t n = bahn.n;
    bool fertig;
    do {
        ++n;
        Schritt<T>(x, y, cRe, cIm);
        fertig = Schranke<T> < x * x + y * y || n == itermax;
    } while (!fertig && n < grenze);
    bahn.x = x;
    bahn.y = y;
    bahn.n = n;
    return fertig;
}

// Steps the orbit until it is finished.
template <Funktionstyp T, Schrittfunktion S = &Schritt<T>>
inline void Laufe(Bahn& bahn, std::int32_t itermax, long double cRe, long double cIm)
{
    LaufeBis<T, S>(bahn, itermax, cRe, cIm, itermax);
}

// The escape-time loop of Iteriere<T> with cycle detection; the result
// (anzahl and gefangen) is that of Iteriere<T> for every c with which no step
// raises a floating-point error.
//
// Why the result is the same: the loop makes the same steps with the same
// operations and leaves at the same escape or itermax step as Iteriere. In
// addition it compares each z_n that neither escaped nor reached itermax with
// the saved value z_m (m < n; see Merkstelle).
// A match z_n == z_m (both parts compared with ==) proves that the orbit is
// periodic from m on. The step is a fixed sequence of correctly rounded
// +, -, * and, for the exponential, of FLDL2E..FSCALE and FSINCOS, all of them
// functions of their operands alone (same control word throughout). == also
// holds for +0 and -0, which are different operands; but a zero's sign never
// changes a nonzero result (a product with a zero factor is a zero, a sum with
// a zero term is the other term, e^(+-0) = 1, cos(+-0) = 1, sin(+-0) = +-0),
// so two values that differ at most in the signs of zeros step to values that
// again differ at most in the signs of zeros, with the same |z|^2. Hence
// z_(n+k) and z_(m+k) agree in that sense for every k >= 0, and |z_(n+k)|^2
// runs through the values |z_(m+1)|^2 .. |z_n|^2 over and over. None of these
// exceeded Schranke (each was tested), so no later step escapes either, and
// Iteriere would step on until n == itermax: anzahl = itermax, gefangen.
template <Funktionstyp T>
inline bool IteriereZyklen(std::int32_t itermax, std::int32_t& anzahl, long double cRe,
                           long double cIm)
{
    Bahn b;
    Laufe<T>(b, itermax, cRe, cIm);
    anzahl = b.n;
    return b.n == itermax;
}

} // namespace fraktal::detail
