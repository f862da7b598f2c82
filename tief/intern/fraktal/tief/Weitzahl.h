#pragma once

#include <mpfr.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace fraktal::tief {

// A number m 2^e with an extended significand, 1/2 <= |m| < 1, and an
// exponent of its own in [Kleinster, Groesster] (MPFR's default range, so
// that every value is an MPFR number at 64 bits and back), for the
// differences of views whose spacing lies below the extended range.
//
// Rounding: each operation is the exact result rounded once to a 64-bit
// significand, to nearest, as the x87 rounds within its range. The
// significands are combined by one x87 operation (the smaller summand
// first scaled by 2^-d, d <= 66, which is exact as it stays far above the
// x87's smallest normal; every nonzero result, at least 2^-130, is normal
// too), so that operation rounds once, and renormalising only moves the
// exponent, which is exact. A summand more than 66 binades below the other
// is below half an ulp of it, so the rounded sum is the larger one. So
// |fl(a op b) - a op b| <= 2^-64 |a op b|, within the bound's claim of
// 2^-63 per operation.
//
// Ends of the range: a result below the smallest positive value
// 2^(Kleinster - 1) becomes zero (an error below that value); one above the
// largest becomes infinite, and infinities and NaN behave as the x87's, so
// a bound that overflows leaves its pixel undecided. The exponent never
// wraps: the operands' exponents lie in the range, their sum in int64.
class Weitzahl {
public:
    static constexpr std::int64_t Kleinster = 1 - (std::int64_t{1} << 30);
    static constexpr std::int64_t Groesster = (std::int64_t{1} << 30) - 1;

    constexpr Weitzahl() = default;
    // Exact: every extended number is one (denormals included), so mixed
    // expressions read as with long double.
    Weitzahl(long double x) { *this = Normiert(x, 0); }

    // m 2^e, rounded into the range as every result is.
    static Weitzahl AusTeilen(long double m, std::int64_t e) { return Normiert(m, e); }
    // x rounded by rnd to a 64-bit significand (MPFR's range is the default).
    static Weitzahl AusMpfr(mpfr_srcptr x, mpfr_rnd_t rnd)
    {
        long e = 0;
        const long double m = mpfr_get_ld_2exp(&e, x, rnd);
        return Normiert(m, e);
    }
    // The smallest positive value, 2^(Kleinster - 1).
    static Weitzahl Kleinste() { return Roh(0.5L, Kleinster); }

    // ziel := this, exact at 64 bits or more.
    void InMpfr(mpfr_ptr ziel) const
    {
        mpfr_set_ld(ziel, m_, MPFR_RNDN);
        if (std::isfinite(m_) && m_ != 0)
            mpfr_mul_2si(ziel, ziel, static_cast<long>(e_), MPFR_RNDN);
    }
    // Rounded to nearest extended (zero or infinite beyond its range).
    long double Langdouble() const
    {
        if (!std::isfinite(m_) || m_ == 0)
            return m_;
        if (e_ > 20000)
            return std::copysign(std::numeric_limits<long double>::infinity(), m_);
        if (e_ < -20000)
            return std::copysign(0.0L, m_);
        return std::ldexp(m_, static_cast<int>(e_));
    }

    long double Signifikand() const { return m_; } // 1/2 <= |m| < 1, or 0, inf, NaN
    std::int64_t Exponent() const { return e_; }   // 0 for 0, inf, NaN

    friend Weitzahl operator*(const Weitzahl& a, const Weitzahl& b)
    {
        return Normiert(a.m_ * b.m_, a.e_ + b.e_);
    }
    friend Weitzahl operator+(const Weitzahl& a, const Weitzahl& b)
    {
        if (b.m_ == 0 || !std::isfinite(a.m_) || !std::isfinite(b.m_))
            return Normiert(a.m_ + b.m_, a.m_ == 0 ? b.e_ : a.e_);
        if (a.m_ == 0)
            return b;
        const std::int64_t d = a.e_ - b.e_;
        if (d > Abstand)
            return a;
        if (d < -Abstand)
            return b;
        if (d >= 0)
            return Normiert(a.m_ + std::ldexp(b.m_, static_cast<int>(-d)), a.e_);
        return Normiert(std::ldexp(a.m_, static_cast<int>(d)) + b.m_, b.e_);
    }
    // One correctly rounded x87 quotient of the significands (both in
    // [1/2, 1), so it lies in (1/2, 2) and neither under- nor overflows);
    // subtracting the exponents is exact. 0 / 0 and inf / inf give NaN, x / 0
    // infinity, as on the x87.
    friend Weitzahl operator/(const Weitzahl& a, const Weitzahl& b)
    {
        if (a.m_ == 0 || b.m_ == 0 || !std::isfinite(a.m_) || !std::isfinite(b.m_))
            return Roh(a.m_ / b.m_, 0);
        return Normiert(a.m_ / b.m_, a.e_ - b.e_);
    }
    friend Weitzahl operator-(const Weitzahl& a) { return Roh(-a.m_, a.e_); }
    friend Weitzahl operator-(const Weitzahl& a, const Weitzahl& b) { return a + (-b); }
    Weitzahl& operator+=(const Weitzahl& b) { return *this = *this + b; }
    Weitzahl& operator*=(const Weitzahl& b) { return *this = *this * b; }

    friend std::partial_ordering operator<=>(const Weitzahl& a, const Weitzahl& b)
    {
        if (std::isnan(a.m_) || std::isnan(b.m_))
            return std::partial_ordering::unordered;
        const int sa = Zeichen(a.m_);
        const int sb = Zeichen(b.m_);
        if (sa != sb || sa == 0)
            return sa <=> sb;
        // Same sign: by exponent (infinity above every finite one), then significand.
        const std::partial_ordering betrag =
            a.Stufe() != b.Stufe() ? a.Stufe() <=> b.Stufe() : std::fabs(a.m_) <=> std::fabs(b.m_);
        return sa > 0 ? betrag : 0 <=> betrag;
    }
    friend bool operator==(const Weitzahl& a, const Weitzahl& b)
    {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

    friend Weitzahl fabs(const Weitzahl& a) { return Roh(std::fabs(a.m_), a.e_); }
    // sqrt(m 2^e) = sqrt(m) 2^(e/2) for even e, sqrt(2m) 2^((e-1)/2) for odd:
    // one correctly rounded x87 root, doubling and halving the exponent exact.
    friend Weitzahl sqrt(const Weitzahl& a)
    {
        if (a.m_ <= 0 || !std::isfinite(a.m_))
            return Roh(std::sqrt(a.m_), 0);
        if (a.e_ % 2 == 0)
            return Normiert(std::sqrt(a.m_), a.e_ / 2);
        return Normiert(std::sqrt(2 * a.m_), (a.e_ - 1) / 2);
    }

private:
    // Beyond this difference of exponents the smaller summand is below half
    // an ulp of the larger (|m| < 1, ulp 2^-64 at 1/2 <= |m|, 2^-65 just below).
    static constexpr std::int64_t Abstand = 66;

    static constexpr Weitzahl Roh(long double m, std::int64_t e)
    {
        Weitzahl z;
        z.m_ = m;
        z.e_ = e;
        return z;
    }

    static Weitzahl Normiert(long double m, std::int64_t e)
    {
        if (m == 0 || !std::isfinite(m))
            return Roh(m, 0);
        int k = 0;
        const long double n = std::frexp(m, &k);
        const std::int64_t exponent = e + k;
        if (exponent > Groesster)
            return Roh(std::copysign(std::numeric_limits<long double>::infinity(), m), 0);
        if (exponent < Kleinster)
            return Roh(std::copysign(0.0L, m), 0);
        return Roh(n, exponent);
    }

    static int Zeichen(long double m) { return (m > 0) - (m < 0); }
    // The exponent for ordering magnitudes of equal sign.
    std::int64_t Stufe() const { return std::isinf(m_) ? Groesster + 1 : e_; }

    long double m_ = 0;
    std::int64_t e_ = 0;
};

} // namespace fraktal::tief
