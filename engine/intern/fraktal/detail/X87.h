#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fraktal::x87 {

// e^x by the processor: t = x*log2(e), n = round-to-nearest(t), f = t - n,
// 2^f = F2XM1(f) + 1, e^x = FSCALE(2^f, n). |f| <= 1/2 keeps F2XM1 in its
// domain. Overflow of the result raises the x87 overflow flag.
inline long double Exp(long double x)
{
    long double r;
    // Stack on entry: st0 = x.
    asm("fldl2e\n\t"             // st0 = log2e, st1 = x
        "fmulp\n\t"              // st0 = t = x*log2e
        "fld %%st(0)\n\t"        // st0 = t, st1 = t
        "frndint\n\t"            // st0 = n, st1 = t
        "fxch %%st(1)\n\t"       // st0 = t, st1 = n
        "fsub %%st(1), %%st\n\t" // st0 = f = t - n, st1 = n
        "f2xm1\n\t"              // st0 = 2^f - 1
        "fld1\n\t"               // st0 = 1, st1 = 2^f - 1, st2 = n
        "faddp\n\t"              // st0 = 2^f, st1 = n
        "fscale\n\t"             // st0 = 2^f * 2^n, st1 = n
        "fstp %%st(1)"           // st0 = e^x
        : "=t"(r)
        : "0"(x)
        : "st(1)", "st(2)");
    return r;
}

// 2^k for k = -32 .. 32 at index k + 32, exact as doubles.
inline constexpr std::array<double, 65> ZweiHoch = [] {
    std::array<double, 65> t{};
    double v = 1;
    for (int k = 0; k <= 32; ++k) {
        t[static_cast<std::size_t>(32 + k)] = v;
        t[static_cast<std::size_t>(32 - k)] = 1 / v;
        v *= 2;
    }
    return t;
}();

// 1,5 * 2^63: t + this rounds t to an integer when the significand has 64
// bits (ulp 1 in [2^63, 2^64)).
inline constexpr double Rundungskonstante = 0x1.8p63;

// True when the control word's precision is the 64-bit significand.
constexpr bool Signifikand64(std::uint16_t steuerwort) { return (steuerwort & 0x0300) == 0x0300; }

// True when the control word rounds to nearest with a 64-bit significand,
// the mode in which ExpSchnell<true> may be used.
constexpr bool RundetNaechst64(std::uint16_t steuerwort) { return (steuerwort & 0x0F00) == 0x0300; }

// Exp(x) bit for bit, for |x| <= 15 (the iteration passes |x| <= sqrt(200)),
// with two exact rewrites of its expensive instructions:
// - FSCALE(v, n) becomes v * 2^n with 2^n from ZweiHoch (n from FIST). With
//   |t| <= 15 log2(e) < 22, |n| <= 22 and v = 2^f in [2^-1/2, 2^1/2], so
//   v * 2^n is a normal number and the product is exact in any precision (v
//   already has the significand width in force), as FSCALE's result is. For
//   n = 0 it is v * 1 = v: no special case.
// - With mitKonstante (only under RundetNaechst64), FRNDINT(t) becomes
//   (t + C) - C with C = 1,5 * 2^63. |t| < 2^62, so t + C lies in
//   [2^63, 2^64), where the spacing is 1: the sum rounded to nearest-even is
//   C + k with k the integer nearest t, ties to the even one (C is even, so
//   C + k is even exactly when k is), which is FRNDINT's round-to-nearest.
//   (C + k) - C = k is exact. Only a zero's sign can differ (+0 for t in
//   (-1/2, 0]), and f = t - n is then t - 0 = t either way except for
//   t = -0, where f = +0 against -0: F2XM1 gives +-0 and + 1 gives 1 both
//   ways; FIST and the table do not see the sign.
// Without mitKonstante FRNDINT stays, which follows any rounding mode.
template <bool mitKonstante>
inline long double ExpSchnell(long double x)
{
    long double r;
    std::int32_t n;
    std::int64_t k;
    if constexpr (mitKonstante)
        asm("fldl2e\n\t"
            "fmulp\n\t"                // st0 = t = x*log2e
            "fld %%st(0)\n\t"          // st0 = t, st1 = t
            "faddl %[c]\n\t"           // st0 = C + n
            "fsubl %[c]\n\t"           // st0 = n, st1 = t
            "fistl %[n]\n\t"           // n as an integer
            "fsubrp %%st, %%st(1)\n\t" // st0 = f = t - n
            "f2xm1\n\t"
            "fld1\n\t"
            "faddp\n\t" // st0 = 2^f
            "movslq %[n], %[k]\n\t"
            "fmull 256(%[tab],%[k],8)" // * 2^n
            : "=t"(r), [n] "=m"(n), [k] "=&r"(k)
            : "0"(x), [c] "m"(Rundungskonstante), [tab] "r"(ZweiHoch.data())
            : "st(1)");
    else
        asm("fldl2e\n\t"
            "fmulp\n\t"
            "fld %%st(0)\n\t"
            "frndint\n\t" // st0 = n, st1 = t
            "fistl %[n]\n\t"
            "fsubrp %%st, %%st(1)\n\t"
            "f2xm1\n\t"
            "fld1\n\t"
            "faddp\n\t"
            "movslq %[n], %[k]\n\t"
            "fmull 256(%[tab],%[k],8)"
            : "=t"(r), [n] "=m"(n), [k] "=&r"(k)
            : "0"(x), [tab] "r"(ZweiHoch.data())
            : "st(1)");
    return r;
}

// cos y and sin y by FSINCOS. Exact only for |y| < 2^63, where FSINCOS
// works; the iteration only passes |y| <= sqrt(200).
inline void SinCos(long double y, long double& s, long double& c)
{
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(y));
}

} // namespace fraktal::x87
