#pragma once

#include "fraktal/Tiefzahl.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace fraktal::tief {

// The orbit of one point C of the view, Z_0 = 0, Z_{n+1} = Z_n^D - C,
// computed with MPFR at precision P (the sequence Zp) and kept rounded to
// extended (x, y). Zp is not C's exact orbit: each of its steps errs by at
// most eta, and that is all the pixels need of it (see Tiefpunkt.h). Ends
// at the first Z_N with |Z_N|^2 > 10, after itermax steps, or at
// Hoechstlaenge. Immutable once made: a longer orbit is a new one that
// continues this one's MPFR state.
struct Referenzbahn {
    std::vector<long double> x;
    std::vector<long double> y;
    // |Zp_{n+1} - (Zp_n^D - C)| <= eta for every n < N.
    long double eta = 0;
    // |x_n - Re Zp_n| <= rundung |x_n| (and Winzig), likewise y: 2^-64 for
    // values rounded to nearest extended, claimed with a factor 2.
    long double rundung = 0x1p-63L;

    // C exactly, D and P.
    Tiefzahl cRe;
    Tiefzahl cIm;
    int grad = 2;
    long bits = 64;
    // Zp_N at P, and B = max over n < N of |x_n| + |y_n| (eta's bound of
    // |Zp_n|, see BerechneReferenz): what continuing needs.
    Tiefzahl zRe;
    Tiefzahl zIm;
    long double groesste = 0;
    bool entkommen = false; // |Z_N|^2 > 10: no step follows

    std::size_t Laenge() const { return x.size() - 1; } // N
};

// The longest orbit kept (about 0,5 GB); pixels whose orbit goes on start
// again from its beginning.
inline constexpr std::size_t Hoechstlaenge = std::size_t{1} << 24;

// The steps an orbit for itermax needs at most.
std::size_t Sollaenge(std::int32_t itermax);

// The orbit of C = cRe + i cIm (exact at their precision), its steps at
// `bits` (0: the larger of theirs). Throws Zeichenabbruch once stop is
// requested (checked every 1024 steps).
Referenzbahn BerechneReferenz(const Tiefzahl& cRe, const Tiefzahl& cIm, int grad,
                              std::int32_t itermax, std::stop_token stop, long bits = 0);

// The orbit of alt's point, as long as BerechneReferenz would make it for
// itermax, by continuing alt's MPFR steps: each of Zp's steps is the same
// operation on the same value, so the result equals the one computed
// afresh, and eta is bounded again over all its steps.
Referenzbahn VerlaengereReferenz(const Referenzbahn& alt, std::int32_t itermax,
                                 std::stop_token stop);

} // namespace fraktal::tief
