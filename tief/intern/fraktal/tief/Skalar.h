#pragma once

#include "fraktal/tief/Weitzahl.h"

#include <mpfr.h>

namespace fraktal::tief {

// What the perturbation loop (Tiefpunkt.h) and the reference orbit need to
// know of the type T that carries the differences: long double, or
// Weitzahl past the extended range. Both round every operation to a 64-bit
// significand, to nearest, so the rounding unit and the sum's factor gamma
// are the same; they differ in what an underflow costs (Winzig).
template <typename T>
struct Skalar;

template <>
struct Skalar<long double> {
    // Every underflow errs by less than half the smallest denormal, 2^-16446;
    // this bound is the smallest normal number instead, since the x87 computes
    // with denormal operands a hundred times slower.
    static constexpr long double Winzig = 0x1p-16382L;
    // One operation's relative rounding, claimed with a factor 2.
    static constexpr long double Einheit = 0x1p-63L;

    // x rounded by rnd.
    static long double AusMpfr(mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_get_ld(x, rnd); }
    static void InMpfr(long double x, mpfr_ptr ziel) { mpfr_set_ld(ziel, x, MPFR_RNDN); }
};

template <>
struct Skalar<Weitzahl> {
    // Underflow only flushes to zero below the smallest positive value
    // 2^(Kleinster - 1), an error below it. As for the x87, where Winzig is
    // 2^64 times half the smallest denormal, this bound is 2^64 times it,
    // so that the few flushes of one step, even multiplied by the factors
    // that follow them, stay below it. It assumes that the values of a view
    // stay far above it: views down to a width of 1e-100000 (2^-332193) have
    // offsets, differences and bounds above 2^-3100000 (products of at most
    // D + 3 <= 9 such quantities), against Winzig = 2^-1073741760; only the
    // bound's own products with Winzig flush.
    static inline const Weitzahl Winzig = Weitzahl::AusTeilen(0.5L, Weitzahl::Kleinster + 64);
    static constexpr long double Einheit = 0x1p-63L;

    static Weitzahl AusMpfr(mpfr_srcptr x, mpfr_rnd_t rnd) { return Weitzahl::AusMpfr(x, rnd); }
    static void InMpfr(const Weitzahl& x, mpfr_ptr ziel) { x.InMpfr(ziel); }
};

namespace detail {

// gamma of a step's rounding (Tiefpunkt.h): 16 D units.
template <typename T, int D>
inline constexpr long double Rundungsfaktor = 16 * D* Skalar<T>::Einheit;

} // namespace detail

} // namespace fraktal::tief
