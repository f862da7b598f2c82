#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Iteration.h"
#include "fraktal/detail/X87.h"

#include <cstdint>

// The step formulas and the plain escape-time loop, as inline templates for
// the reference and the fast renderer alike.
namespace fraktal {

namespace detail {

// One step z -> f(z) - c. Products run left to right as written, a small
// integer factor multiplies the first x of its term, sums run left to right.
// The program's orbits are stepped in extended precision; the interior
// proof also steps disk centres of z^2 in double (Z).
template <Funktionstyp T, typename Z = long double>
inline void Schritt(Z& x, Z& y, Z cRe, Z cIm)
{
    const Z a = x;
    const Z b = y;
    if constexpr (T == Funktionstyp::Grad2) {
        x = a * a - b * b - cRe;
        y = a * b + a * b - cIm;
    } else if constexpr (T == Funktionstyp::Grad3) {
        x = a * a * a - 3 * a * b * b - cRe;
        y = 3 * a * a * b - b * b * b - cIm;
    } else if constexpr (T == Funktionstyp::Grad4) {
        x = a * a * a * a - 6 * a * a * b * b + b * b * b * b - cRe;
        y = 4 * a * a * a * b - 4 * b * b * b * a - cIm;
    } else if constexpr (T == Funktionstyp::Grad5) {
        x = a * a * a * a * a - 10 * a * a * a * b * b + 5 * a * b * b * b * b - cRe;
        y = 5 * a * a * a * a * b - 10 * a * a * b * b * b + b * b * b * b * b - cIm;
    } else if constexpr (T == Funktionstyp::Grad6) {
        x = a * a * a * a * a * a - 15 * a * a * a * a * b * b + 15 * a * a * b * b * b * b
            - b * b * b * b * b * b - cRe;
        y = 6 * a * a * a * a * a * b - 20 * a * a * a * b * b * b + 6 * a * b * b * b * b * b
            - cIm;
    } else {
        const long double ex = x87::Exp(a);
        long double s;
        long double c;
        x87::SinCos(b, s, c);
        x = ex * c - cRe;
        y = ex * s - cIm;
    }
}

template <Funktionstyp T>
inline constexpr long double Schranke =
    T == Funktionstyp::Exponential ? SchrankeExponential : SchrankePotenz;

// The escape-time loop for itermax >= 1. Returns gefangen.
template <Funktionstyp T>
inline bool Iteriere(std::int32_t itermax, std::int32_t& anzahl, long double cRe, long double cIm)
{
    long double x = 0;
    long double y = 0;
    std::int32_t n = 0;
    for (;;) {
        ++n;
        Schritt<T>(x, y, cRe, cIm);
        if (Schranke<T> < x * x + y * y || n == itermax)
            break;
    }
    anzahl = n;
    return n == itermax;
}

} // namespace detail

} // namespace fraktal
