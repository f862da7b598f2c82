#pragma once

#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzahl.h"

namespace fraktal::tief {

// The MPFR part of every offset's error bound |dc~ - (c - C)| (before the
// rounding to the loop's type), rounded up, for a reference point C = cRe
// + i cIm anywhere; the first form for a C in the view (its centre, or a
// kept orbit's point that lies in it), whose parts the bounds bound.
Tiefzahl Versatzschranke(const Tiefansicht& a);
Tiefzahl Versatzschranke(const Tiefansicht& a, const Tiefzahl& cRe, const Tiefzahl& cIm);

// The type that carries a view's differences (Tiefpunkt.h).
enum class Zahlwahl {
    Extended, // long double
    Weit,     // Weitzahl
};

// The rule, written once. The smallest terms the running bound carries
// are the offsets' MPFR bound f (versatzschranke) and the reference's step
// error eta >= 16 u (u = 2^-bits); every offset, difference and bound of a
// pixel lies above the smaller of them or is an error below it. Extended
// holds the view when that smaller one, of the nonzero ones, is at least
// 2^32 times the extended Winzig (2^-16382): the x87's underflow then
// widens the bound by less than a 2^-32 part of its smallest term, and
// every offset (at least the spacing, about 2^81 u M, or an MPFR residue
// below f) is a normal extended number. Otherwise Weitzahl. `bits` is the
// reference orbit's precision, which a kept orbit may carry beyond its
// view's; the second form is the rule for an orbit at the view's own.
Zahlwahl WaehleZahl(const Tiefzahl& versatzschranke, long bits);
Zahlwahl WaehleZahl(const Tiefansicht& a);

} // namespace fraktal::tief
