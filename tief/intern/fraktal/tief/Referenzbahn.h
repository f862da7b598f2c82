#pragma once

#include "fraktal/Tiefzahl.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace fraktal::tief {

// The orbit of one point C of the view, Z_0 = 0, Z_{n+1} = Z_n^D - C,
// computed with MPFR at the view's precision P (the sequence Zp) and kept
// rounded to extended (x, y). Zp is not C's exact orbit: each of its steps
// errs by at most eta, and that is all the pixels need of it (see
// Tiefpunkt.h). Ends at the first Z_N with |Z_N|^2 > 10, after itermax
// steps, or at Hoechstlaenge.
struct Referenzbahn {
    std::vector<long double> x;
    std::vector<long double> y;
    // |Zp_{n+1} - (Zp_n^D - C)| <= eta for every n < N.
    long double eta = 0;
    // |x_n - Re Zp_n| <= rundung |x_n| (and Winzig), likewise y: 2^-64 for
    // values rounded to nearest extended, claimed with a factor 2.
    long double rundung = 0x1p-63L;

    std::size_t Laenge() const { return x.size() - 1; } // N
};

// The longest orbit kept (about 0,5 GB); pixels whose orbit goes on start
// again from its beginning.
inline constexpr std::size_t Hoechstlaenge = std::size_t{1} << 24;

// The orbit of C = cRe + i cIm (exact at their precision), its steps at
// `bits` (0: the larger of theirs). Throws Zeichenabbruch once stop is
// requested (checked every 1024 steps).
Referenzbahn BerechneReferenz(const Tiefzahl& cRe, const Tiefzahl& cIm, int grad,
                              std::int32_t itermax, std::stop_token stop, long bits = 0);

} // namespace fraktal::tief
