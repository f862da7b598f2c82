#pragma once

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

// cos y and sin y by FSINCOS. Exact only for |y| < 2^63, where FSINCOS
// works; the iteration only passes |y| <= sqrt(200).
inline void SinCos(long double y, long double& s, long double& c)
{
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(y));
}

} // namespace fraktal::x87
