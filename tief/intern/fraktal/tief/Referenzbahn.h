#pragma once

#include "fraktal/Tiefzahl.h"
#include "fraktal/tief/Skalar.h"
#include "fraktal/tief/Weitzahl.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <type_traits>
#include <vector>

namespace fraktal::tief {

// One part (re or im) of an orbit's values as Weitzahlen, in 20 bytes each
// (significand and exponent apart, without the padding of 32).
class Weitwerte {
public:
    std::size_t size() const { return m_.size(); }
    std::size_t Bytes() const
    {
        return m_.capacity() * sizeof(long double) + e_.capacity() * sizeof(std::int32_t);
    }
    void reserve(std::size_t n)
    {
        m_.reserve(n);
        e_.reserve(n);
    }
    void push_back(const Weitzahl& x)
    {
        m_.push_back(x.Signifikand());
        e_.push_back(static_cast<std::int32_t>(x.Exponent()));
    }
    Weitzahl operator[](std::size_t n) const { return Weitzahl::AusTeilen(m_[n], e_[n]); }
    Weitzahl back() const { return (*this)[size() - 1]; }
    void Setze(std::size_t n, const Weitzahl& x)
    {
        m_[n] = x.Signifikand();
        e_[n] = static_cast<std::int32_t>(x.Exponent());
    }

private:
    std::vector<long double> m_;
    std::vector<std::int32_t> e_;
};

template <typename T>
using Bahnwerte =
    std::conditional_t<std::is_same_v<T, long double>, std::vector<long double>, Weitwerte>;

// The orbit of one point C of the view, Z_0 = 0, Z_{n+1} = Z_n^D - C,
// computed with MPFR at precision P (the sequence Zp) and kept rounded to
// T (x, y): extended, or Weitzahl for views past the extended range, where
// values of Z near 0 would underflow in extended. Zp is not C's exact
// orbit: each of its steps errs by at most eta, and that is all the pixels
// need of it (see Tiefpunkt.h). Ends at the first Z_N with |Z_N|^2 > 10,
// after itermax steps, or at Hoechstlaenge. Immutable once made: a longer
// orbit is a new one that continues this one's MPFR state.
template <typename T>
struct Referenzbahn {
    Bahnwerte<T> x;
    Bahnwerte<T> y;
    // |Zp_{n+1} - (Zp_n^D - C)| <= eta for every n < N.
    T eta = 0;
    // |x_n - Re Zp_n| <= rundung |x_n| (and Winzig), likewise y: 2^-64 for
    // values rounded to nearest, claimed with a factor 2.
    long double rundung = Skalar<T>::Einheit;

    // C exactly, D and P.
    Tiefzahl cRe;
    Tiefzahl cIm;
    int grad = 2;
    long bits = 64;
    // Zp_N at P, and B = max over n < N of |x_n| + |y_n| (eta's bound of
    // |Zp_n|, see BerechneReferenz): what continuing needs.
    Tiefzahl zRe;
    Tiefzahl zIm;
    T groesste = 0;
    bool entkommen = false; // |Z_N|^2 > 10: no step follows

    std::size_t Laenge() const { return x.size() - 1; } // N
    // Bytes the values hold, for the bench.
    std::size_t Bytes() const
    {
        if constexpr (std::is_same_v<T, long double>)
            return (x.capacity() + y.capacity()) * sizeof(long double);
        else
            return x.Bytes() + y.Bytes();
    }
};

// The longest orbit kept (about 0,5 GB in extended, 0,7 GB as Weitzahlen);
// pixels whose orbit goes on start again from its beginning.
inline constexpr std::size_t Hoechstlaenge = std::size_t{1} << 24;

// The steps an orbit for itermax needs at most.
std::size_t Sollaenge(std::int32_t itermax);

// The orbit of C = cRe + i cIm (exact at their precision), its steps at
// `bits` (0: the larger of theirs). Throws Zeichenabbruch once stop is
// requested (checked every 1024 steps). For T = long double and Weitzahl.
template <typename T>
Referenzbahn<T> BerechneReferenz(const Tiefzahl& cRe, const Tiefzahl& cIm, int grad,
                                 std::int32_t itermax, std::stop_token stop, long bits = 0);

// The orbit of alt's point, as long as BerechneReferenz would make it for
// itermax, by continuing alt's MPFR steps: each of Zp's steps is the same
// operation on the same value, so the result equals the one computed
// afresh, and eta is bounded again over all its steps.
template <typename T>
Referenzbahn<T> VerlaengereReferenz(const Referenzbahn<T>& alt, std::int32_t itermax,
                                    std::stop_token stop);

} // namespace fraktal::tief
