#pragma once

#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/X87.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace fraktal::detail {

// The number type of a proof's disks and cycles. The orbits themselves are
// the program's x87 steps; the disks of z^2 are computed in double precision
// on the SSE unit, which works beside the x87 unit that steps the orbits
// (with a proof in x87 arithmetic too, its operations take the place of
// orbit steps). The exponential's bounds rest on the x87's transcendental
// instructions and stay in extended precision.
template <Funktionstyp T>
using Zahl = std::conditional_t<T == Funktionstyp::Grad2, double, long double>;

// A closed disk |z - m| <= r of the plane; r is an upper bound.
template <typename Z>
struct Kreis {
    Z x;
    Z y;
    Z r;
};

// The rounding of one x87 operation with a 64-bit significand, in any
// rounding direction: |fl(v) - v| <= relativ |v| + absolut (absolut covers
// results in the denormal range).
//
// transzendent bounds the processor's transcendental results on the
// arguments a proof of the exponential passes (|x|, |y| <= Expgrenze + 1):
// the sine and cosine of FSINCOS absolutely, x87::Exp relatively. Intel
// states less than 1 ulp (1,5 in the directed modes) for these instructions
// on the reduced argument, which FSINCOS reduces by a 66-bit pi: for
// |y| <= 10 that moves the argument by at most 2^-64, so sine and cosine err
// by less than 2^-61. x87::Exp adds the rounding of log2(e) and of
// t = x log2(e) (|t| < 16, so 2^t errs by at most 2^-58 relative) and of the
// + 1: below 2^-57 in all. 2^-40 leaves a factor of 2^17 for a processor
// that does worse than stated; TranszendentTest measures the machine against
// quadruple precision (seen here: 2^-60,7 for Exp, 2^-64,5 for sine and
// cosine).
//
// doppelt: the rounding of one double operation in any rounding direction,
// 1 ulp relative. Results below the normal range, flushed to zero or not,
// and inputs taken as zero there (FTZ, DAZ) err by at most 2^-1022 each:
// the double Aufgerundet adds far more.
struct Rundungsrand {
    long double relativ = 0x1p-63L;
    long double absolut = 0x1p-16000L;
    long double transzendent = 0x1p-40L;
    double doppelt = 0x1p-52;
};

// Upper bounds computed in extended precision: each operation rounds by at
// most 2^-63 relative, and this factor covers a chain of far more operations
// than a bound has (at most about 30). A term that falls below the normal
// range loses at most 2^-16445, far below the 16 absolut each radius holds.
inline long double Aufgerundet(long double v) { return v * (1 + 0x1p-50L); }

// The same for bounds computed in double precision: each operation rounds
// by at most 2^-52 relative, and the factor covers far longer chains; the
// added 2^-1000 covers every absolute error below the normal range (at most
// 2^-1022 per operation and input, a few dozen of them), and every
// x87 absolut of a step. Where v is so large that the sum rounds back to v
// (v > 2^-948), the factor's slack, above 2^-46 v, covers them instead.
inline double Aufgerundet(double v) { return v * (1 + 0x1p-44) + 0x1p-1000; }

// The error of the operations of Schritt<Grad2> at any z with |x| <= X,
// |y| <= Y against the exact z^2 - c, each rounded by at most u relative:
// x' = ((x*x)(1+e1) - (y*y)(1+e2))(1+e3) - cRe, times (1+e4), errs by at
// most 3,01 u (X^2 + Y^2) + u |cRe|; y' = (2 (x*y)(1+e5) - cIm)(1+e6) (the
// doubling is exact) by at most 4,01 u X Y + u |cIm|. The sum of both parts
// bounds the complex error and is below 4 u ((X + Y)^2 + |cRe| + |cIm|)
// (not yet rounded up; absolute errors below the normal range apart).
inline double Schrittfehler(double X, double Y, double cRe, double cIm, double u)
{
    const double s = X + Y;
    return 4 * u * (s * s + std::fabs(cRe) + std::fabs(cIm));
}

// The error bound of one step of a z^2 disk (Kreisschritt) over |x| <= X,
// |y| <= Y: the program's x87 step of a point, and the double step of the
// centre with c rounded to double (at most doppelt |cRe| + doppelt |cIm|
// more).
inline double Kreisfehler(double X, double Y, double cRe, double cIm, const Rundungsrand& rand)
{
    const double u = static_cast<double>(rand.relativ) + rand.doppelt;
    return Schrittfehler(X, Y, cRe, cIm, u) + rand.doppelt * (std::fabs(cRe) + std::fabs(cIm));
}

// The disk that holds Schritt<T>(z) for every z of k (T = Grad2 or
// Exponential), for the c whose value rounded to Zahl<T> is (cRe, cIm).
template <Funktionstyp T>
Kreis<Zahl<T>> Kreisschritt(const Kreis<Zahl<T>>& k, Zahl<T> cRe, Zahl<T> cIm,
                            const Rundungsrand& rand);

// For z^2 - c: the centre is the double step of k's centre m; for
// z = m + d, |d| <= r, the exact step differs from the exact step of m by
// 2 m d + d^2, at most 2 |m| r + r^2; the program's step of z, and the
// centre, differ from their exact steps by at most Kreisfehler over k. The
// radius is one chain of non-negative terms, rounded up once.
template <>
inline Kreis<double> Kreisschritt<Funktionstyp::Grad2>(const Kreis<double>& k, double cRe,
                                                       double cIm, const Rundungsrand& rand)
{
    const double betrag = std::sqrt(k.x * k.x + k.y * k.y);
    const double X = std::fabs(k.x) + k.r;
    const double Y = std::fabs(k.y) + k.r;
    Kreis<double> n{k.x, k.y, 0};
    Schritt<Funktionstyp::Grad2>(n.x, n.y, cRe, cIm);
    n.r = Aufgerundet(2 * betrag * k.r + k.r * k.r + Kreisfehler(X, Y, cRe, cIm, rand));
    return n;
}

// The largest |x| and |y| of the disks a proof of the exponential passes
// through: there x87::Exp and FSINCOS keep the accuracy of transzendent,
// and the escape test cannot fire (x*x + y*y rounds to at most 163).
inline constexpr long double Expgrenze = 9;

// e^v from above for |v| <= Expgrenze + 1: x87::Exp(v) = e^v (1 + eps)
// with |eps| <= transzendent, so e^v <= x87::Exp(v) (1 + 2 transzendent).
inline long double ExpOben(long double v, const Rundungsrand& rand)
{
    return Aufgerundet(x87::Exp(v) * (1 + 2 * rand.transzendent));
}

// The error of Schritt<Exponential> at any z with e^x <= M against the
// exact e^z - c, with E = Exp(x) = e^x (1 + eps), C = cos y + eta (|eps|,
// |eta| <= T = transzendent, so |C| <= 1 + T): x' = (E C (1+e1) - cRe)
// (1+e2) differs from e^x cos y - cRe by e^x (eps cos y + eta (1 + eps)),
// at most M T (2 + T), plus E C ((1+e1)(1+e2) - 1), at most
// M (1 + T)^2 (2u + u^2), plus cRe e2, at most u |cRe|: below
// 2,01 M (T + u) + u |cRe|, and y' alike. The sum of both parts bounds the
// complex error (not yet rounded up); each operation adds at most absolut.
inline long double ExpSchrittfehler(long double M, long double cRe, long double cIm,
                                    const Rundungsrand& rand)
{
    return 5 * M * (rand.transzendent + rand.relativ)
        + rand.relativ * (std::fabs(cRe) + std::fabs(cIm)) + 8 * rand.absolut;
}

// For e^z - c: for z = m + d, |d| <= r, |e^z - e^m| = e^(Re m) |e^d - 1|
// <= e^(Re m) r e^r = e^(Re m + r) r <= M r, with M >= e^(Re m + r) >= e^x
// for every z of k; the computed steps of z and of m each differ from their
// exact steps by at most ExpSchrittfehler(M). A disk beyond Expgrenze,
// where these bounds are not claimed, gets an infinite radius: every test on
// it refuses.
template <>
inline Kreis<long double> Kreisschritt<Funktionstyp::Exponential>(const Kreis<long double>& k,
                                                                  long double cRe, long double cIm,
                                                                  const Rundungsrand& rand)
{
    Kreis<long double> n{k.x, k.y, std::numeric_limits<long double>::infinity()};
    if (!(Aufgerundet(std::fabs(k.x) + k.r) <= Expgrenze
          && Aufgerundet(std::fabs(k.y) + k.r) <= Expgrenze))
        return n;
    Schritt<Funktionstyp::Exponential>(n.x, n.y, cRe, cIm);
    // Re m + r from above: the margin covers the rounding of these sums.
    const long double X = k.x + k.r + 0x1p-50L * (std::fabs(k.x) + k.r);
    const long double M = ExpOben(X, rand);
    n.r = Aufgerundet(M * k.r + 2 * ExpSchrittfehler(M, cRe, cIm, rand));
    return n;
}

template <Funktionstyp T>
using Kreisschrittfunktion = Kreis<Zahl<T>> (*)(const Kreis<Zahl<T>>&, Zahl<T>, Zahl<T>,
                                                const Rundungsrand&);

// True when k lies inside the disk of radius r about (x, y); rounded towards
// refusing.
template <typename Z>
bool Innerhalb(const Kreis<Z>& k, Z x, Z y, Z r)
{
    const Z dx = k.x - x;
    const Z dy = k.y - y;
    return Aufgerundet(std::sqrt(dx * dx + dy * dy) + k.r) <= r;
}

// The orbit state (wx, wy) as a disk of Z that holds it: rounding it to
// double moves each part by at most 1 ulp, 2^-52 of its size (plus
// 2^-1022 below the normal range, in the double Aufgerundet).
template <typename Z>
Kreis<Z> Zustandskreis(long double wx, long double wy, const Rundungsrand& rand)
{
    const Z x = static_cast<Z>(wx);
    const Z y = static_cast<Z>(wy);
    if constexpr (std::is_same_v<Z, long double>)
        return {x, y, 0};
    else
        return {x, y, 2 * rand.doppelt * (std::fabs(x) + std::fabs(y))};
}

// The bound on |x| and |y| of the disks of a proof.
template <Funktionstyp T>
inline constexpr long double Innengrenze = T == Funktionstyp::Grad2 ? 2 : Expgrenze;

// True when it is proved that the orbit of z^2 - c or e^z - c (T) through
// the point w never escapes under the program's own rounded steps (control
// word with a 64-bit significand): with D the disk of radius r about (x, y),
// w inside D, and D_k the disks of S (Kreisschritt) after k = 1 .. p steps,
// D_p lies inside D and every D_k inside |x|, |y| <= Innengrenze.
//
// Why that proves it: D_k holds the computed k-th step of every point of D
// (induction over Kreisschritt). D_p inside D makes D invariant under p
// computed steps, so the orbit, which passes w in D, is at every later step
// inside some D_k. For z^2 there |x|, |y| <= 2, so x*x and y*y round to at
// most 4 and their sum to at most 8: the plain test 10 < x*x + y*y never
// holds and no operation overflows. For e^z, |x|, |y| <= 9: the sum rounds
// to at most 163 < 200, and Exp and FSINCOS see arguments where they raise
// no flag. Iteriere<T> would step until itermax: the count is itermax,
// gefangen. Each bound is rounded up (Aufgerundet), so the comparisons err
// only towards refusing. The centre (x, y) may be any point; only w must be
// a state of the orbit (z_0 = 0 is one).
//
// In double precision (z^2), c and w enter rounded: the disk steps take c
// rounded to double, and Kreisschritt's bound covers the difference to the
// program's c; w enters as a small disk about its rounded value
// (Zustandskreis).
template <Funktionstyp T, Kreisschrittfunktion<T> S = &Kreisschritt<T>>
bool BleibtGefangen(Zahl<T> x, Zahl<T> y, Zahl<T> r, std::int32_t p, Zahl<T> cRe, Zahl<T> cIm,
                    long double wx, long double wy, const Rundungsrand& rand = {})
{
    if (!Innerhalb(Zustandskreis<Zahl<T>>(wx, wy, rand), x, y, r))
        return false;
    Kreis<Zahl<T>> k{x, y, r};
    for (std::int32_t i = 0; i < p; ++i) {
        k = S(k, cRe, cIm, rand);
        if (!(Aufgerundet(std::fabs(k.x) + k.r)
                  <= Innengrenze<T> && Aufgerundet(std::fabs(k.y) + k.r) <= Innengrenze<T>))
            return false;
    }
    return Innerhalb(k, x, y, r);
}

// The principal square root x + iy of a + ib (x >= 0), without cancellation.
inline void Wurzel(double a, double b, double& x, double& y)
{
    const double t = std::sqrt((std::sqrt(a * a + b * b) + std::fabs(a)) / 2);
    if (t == 0) {
        x = y = 0;
    } else if (a >= 0) {
        x = t;
        y = b / (2 * t);
    } else {
        x = std::fabs(b) / (2 * t);
        y = std::signbit(b) ? -t : t;
    }
}

// An attracting cycle of z^2 - c or e^z - c: a point of it, its period and
// the size of its multiplier (below 1).
template <typename Z>
struct Zyklus {
    Z x;
    Z y;
    std::int32_t p;
    Z betrag;
};

// The attracting cycle of the two largest parts of the set in closed form:
// in the main cardioid the fixed point z = (1 - sqrt(1 + 4c)) / 2 with
// multiplier 2z, in the disk |c - 1| < 1/4 the 2-cycle
// z = (-1 +- sqrt(4c - 3)) / 2 with multiplier 4 (1 - c), the point of it
// nearer to w. False elsewhere. Only where to centre the disk is taken from
// here, so its rounding does not matter: BleibtGefangen decides.
inline bool GeschlossenerZyklus(double cRe, double cIm, double wx, double wy, Zyklus<double>& z)
{
    // Cheap tests first, as most points lie in neither part: the cardioid
    // is q (q - u) < cIm^2 / 4 with u = cRe + 1/4, q = u^2 + cIm^2; both
    // tests are widened a little, since they only select.
    const double u = cRe + 0.25;
    const double q = u * u + cIm * cIm;
    const double e = 1 - cRe;
    const bool kardioide = q * (q - u) < 0.2501 * cIm * cIm + 1e-9;
    const bool kreis = e * e + cIm * cIm < 0.0626;
    double sx;
    double sy;
    if (kardioide) {
        Wurzel(1 + 4 * cRe, 4 * cIm, sx, sy);
        const double lx = 1 - sx;
        z = {lx / 2, -sy / 2, 1, std::sqrt(lx * lx + sy * sy)};
        if (z.betrag < 1)
            return true;
    }
    if (!kreis)
        return false;
    Wurzel(4 * cRe - 3, 4 * cIm, sx, sy);
    const double ax = (sx - 1) / 2 - wx;
    const double ay = sy / 2 - wy;
    const double bx = (-sx - 1) / 2 - wx;
    const double by = -sy / 2 - wy;
    const double s = ax * ax + ay * ay <= bx * bx + by * by ? 1 : -1;
    z = {(s * sx - 1) / 2, s * sy / 2, 2, 4 * std::sqrt(e * e + cIm * cIm)};
    return z.betrag < 1;
}

// The attracting cycle near the orbit, from its states z_0 and z_p (the
// first near-return) and the multiplier lambda of p steps (Multiplikator):
// one Newton step for f^p (z) = z gives z_0 + (z_p - z_0) / (1 - lambda).
// Only where to centre the disk comes from here: BleibtGefangen decides.
template <typename Z>
bool Newtonzyklus(Z x0, Z y0, Z xp, Z yp, Z lRe, Z lIm, std::int32_t p, Zyklus<Z>& z)
{
    const Z betrag = std::sqrt(lRe * lRe + lIm * lIm);
    if (!(betrag < 1))
        return false;
    const Z qRe = 1 - lRe;
    const Z qIm = -lIm;
    const Z q = qRe * qRe + qIm * qIm;
    const Z dx = xp - x0;
    const Z dy = yp - y0;
    z = {x0 + (dx * qRe + dy * qIm) / q, y0 + (dy * qRe - dx * qIm) / q, p, betrag};
    return true;
}

// The rounding one step adds to a disk about the cycle point z, for sizing
// the disk only (BleibtGefangen decides).
template <Funktionstyp T>
Zahl<T> Schrittrundung(const Zyklus<Zahl<T>>& z, Zahl<T> cRe, Zahl<T> cIm)
{
    if constexpr (T == Funktionstyp::Grad2)
        return Kreisfehler(2, 2, cRe, cIm, {});
    else
        return ExpSchrittfehler(2 * x87::Exp(std::min(z.x, Expgrenze)), cRe, cIm, {});
}

// BleibtGefangen for the orbit state w about the cycle point z: the disk
// holds w with a sixteenth to spare and the rounding of p steps, which the
// contraction of the cycle sums to about p Schrittrundung / (1 - |lambda|).
template <Funktionstyp T, Kreisschrittfunktion<T> S = &Kreisschritt<T>>
bool BeweiseUm(const Zyklus<Zahl<T>>& z, Zahl<T> cRe, Zahl<T> cIm, long double wx, long double wy)
{
    using Z = Zahl<T>;
    const Z ax = static_cast<Z>(wx) - z.x;
    const Z ay = static_cast<Z>(wy) - z.y;
    const Z rundung = 8 * z.p * Schrittrundung<T>(z, cRe, cIm) / (1 - z.betrag);
    const Z r = std::sqrt(ax * ax + ay * ay) * (1 + Z(0x1p-4)) + rundung;
    return BleibtGefangen<T, S>(z.x, z.y, r, z.p, cRe, cIm, wx, wy);
}

// BleibtGefangen for the orbit point w about the cycle of
// GeschlossenerZyklus (z^2).
template <Kreisschrittfunktion<Funktionstyp::Grad2> S = &Kreisschritt<Funktionstyp::Grad2>>
bool BeweiseGeschlossen(long double cRe, long double cIm, long double wx, long double wy)
{
    const double re = static_cast<double>(cRe);
    const double im = static_cast<double>(cIm);
    Zyklus<double> z;
    return GeschlossenerZyklus(re, im, static_cast<double>(wx), static_cast<double>(wy), z)
        && BeweiseUm<Funktionstyp::Grad2, S>(z, re, im, wx, wy);
}

// The longest period the early-interior test looks for.
inline constexpr std::int32_t Innenperiode = 24;

// The squared distance within which an orbit state counts as come back
// near an earlier one: a cycle is near, a proof worth trying. Only the time
// depends on it (BleibtGefangen decides). For z^2 at a distance of 1e-2
// most points inside small copies of the set are proved after a dozen
// steps; the exponential's orbits close in on their cycles slowly, and from
// 1e-1 on the Newton centre is mostly good enough.
template <Funktionstyp T>
inline constexpr long double Wiederkehr = T == Funktionstyp::Exponential ? 1e-2L : 1e-4L;

// The multiplier of p steps from (x, y): the product of the derivatives at
// z_0 .. z_p-1, 2 z_i for z^2 and e^(z_i) = z_i+1 + c for the exponential.
// Only where to centre the disk depends on it, so z^2 steps its orbit anew
// in double precision; the exponential by F, a step of T bit for bit.
template <Funktionstyp T, Schrittfunktion F = &Schritt<T>>
void Multiplikator(Zahl<T> x, Zahl<T> y, std::int32_t p, Zahl<T> cRe, Zahl<T> cIm, Zahl<T>& lRe,
                   Zahl<T>& lIm)
{
    using Z = Zahl<T>;
    lRe = 1;
    lIm = 0;
    for (std::int32_t i = 0; i < p; ++i) {
        Z dx;
        Z dy;
        if constexpr (T == Funktionstyp::Exponential) {
            F(x, y, cRe, cIm);
            dx = x + cRe;
            dy = y + cIm;
        } else {
            dx = 2 * x;
            dy = 2 * y;
            Schritt<Funktionstyp::Grad2>(x, y, cRe, cIm);
        }
        const Z t = lRe * dx - lIm * dy;
        lIm = lRe * dy + lIm * dx;
        lRe = t;
    }
}

// Steps the orbit by F, a step of T bit for bit (as LaufeOhneVergleich:
// true at an escape or itermax), until its state first comes back near
// where it started (Wiederkehr), at most Innenperiode steps, and then tries
// BeweiseUm about the Newtonzyklus of that period. On success the orbit is
// finished with n = itermax (true); otherwise it stands where the steps
// ended (false).
template <Funktionstyp T, Schrittfunktion F = &Schritt<T>,
          Kreisschrittfunktion<T> S = &Kreisschritt<T>>
bool BeweiseGefangen(long double& x, long double& y, std::int32_t& n, std::int32_t itermax,
                     long double cRe, long double cIm)
{
    // Locals, so that the states stay in registers.
    const long double x0 = x;
    const long double y0 = y;
    long double a = x;
    long double b = y;
    std::int32_t k = n;
    std::int32_t p = 0;
    bool fertig = false;
    for (std::int32_t i = 1; i <= Innenperiode; ++i) {
        ++k;
        F(a, b, cRe, cIm);
        if (Schranke<T> < a * a + b * b || k == itermax) {
            fertig = true;
            break;
        }
        const long double dx = a - x0;
        const long double dy = b - y0;
        if (dx * dx + dy * dy < Wiederkehr<T>) {
            p = i;
            break;
        }
    }
    x = a;
    y = b;
    n = k;
    if (p == 0)
        return fertig;
    using Z = Zahl<T>;
    const Z re = static_cast<Z>(cRe);
    const Z im = static_cast<Z>(cIm);
    Z lRe;
    Z lIm;
    Multiplikator<T, F>(static_cast<Z>(x0), static_cast<Z>(y0), p, re, im, lRe, lIm);
    Zyklus<Z> z;
    if (Newtonzyklus(static_cast<Z>(x0), static_cast<Z>(y0), static_cast<Z>(a), static_cast<Z>(b),
                     lRe, lIm, p, z)
        && BeweiseUm<T, S>(z, re, im, a, b)) {
        n = itermax;
        return true;
    }
    return false;
}

} // namespace fraktal::detail
