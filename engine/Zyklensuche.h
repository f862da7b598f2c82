#pragma once

#include "Iteration.h"

#include <cstdint>
#include <limits>

namespace fraktal::detail {

// The saved orbit value of the cycle detection: z_0 = 0 at first, then
// z_n whenever n reaches the next save step, the intervals growing as
// n/16 + 1. A periodic orbit is found as soon as a value on the cycle has
// been saved and an interval at least as long as the period passes: for the
// short periods that dominate, about n/16 steps after the orbit has become
// periodic (Brent's powers of two would wait up to n steps), for any period
// once n has grown to 16 periods.
struct Merkstelle {
    long double x = 0;
    long double y = 0;
    std::int32_t naechste = 1; // at most 2^31 - 1: only steps below itermax save

    bool Wiederholt(long double zx, long double zy) const { return zx == x && zy == y; }

    void Merke(std::int32_t n, long double zx, long double zy)
    {
        if (n != naechste)
            return;
        x = zx;
        y = zy;
        naechste = Naechste(n);
    }

    // n + n/16 + 1, saturated so that it cannot wrap.
    static std::int32_t Naechste(std::int32_t n)
    {
        constexpr std::int64_t groesste = std::numeric_limits<std::int32_t>::max();
        const std::int64_t m = std::int64_t{n} + n / 16 + 1;
        return static_cast<std::int32_t>(m < groesste ? m : groesste);
    }
};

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
    long double x = 0;
    long double y = 0;
    Merkstelle gemerkt;
    std::int32_t n = 0;
    for (;;) {
        ++n;
        Schritt<T>(x, y, cRe, cIm);
        if (Schranke<T> < x * x + y * y || n == itermax)
            break;
        if (gemerkt.Wiederholt(x, y)) {
            n = itermax;
            break;
        }
        gemerkt.Merke(n, x, y);
    }
    anzahl = n;
    return n == itermax;
}

} // namespace fraktal::detail
