#pragma once

#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/X87.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fraktal::detail {

// A closed disk |z - m| <= r of the plane; m is a point the program's own
// step computed, r an upper bound.
struct Kreis {
    long double x;
    long double y;
    long double r;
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
struct Rundungsrand {
    long double relativ = 0x1p-63L;
    long double absolut = 0x1p-16000L;
    long double transzendent = 0x1p-40L;
};

// Upper bounds computed in extended precision: each operation rounds by at
// most 2^-63 relative, and this factor covers a chain of far more operations
// than a bound has (at most about 30). A term that falls below the normal
// range loses at most 2^-16445, far below the 16 absolut each radius holds.
inline long double Aufgerundet(long double v) { return v * (1 + 0x1p-50L); }

// The error of Schritt<Grad2> at any z with |x| <= X, |y| <= Y against the
// exact z^2 - c: x' = ((x*x)(1+e1) - (y*y)(1+e2))(1+e3) - cRe, times
// (1+e4), errs by at most 3,01 u (X^2 + Y^2) + u |cRe| (u = relativ);
// y' = (2 (x*y)(1+e5) - cIm)(1+e6) (the doubling is exact) by at most
// 4,01 u X Y + u |cIm|; each operation adds at most absolut. The sum of both
// parts bounds the complex error and is below
// 4 u ((X + Y)^2 + |cRe| + |cIm|) + 8 absolut (not yet rounded up).
inline long double Schrittfehler(long double X, long double Y, long double cRe, long double cIm,
                                 const Rundungsrand& rand)
{
    const long double s = X + Y;
    return 4 * rand.relativ * (s * s + std::fabs(cRe) + std::fabs(cIm)) + 8 * rand.absolut;
}

// The disk that holds Schritt<T>(z) for every z of k (T = Grad2 or
// Exponential).
template <Funktionstyp T>
Kreis Kreisschritt(const Kreis& k, long double cRe, long double cIm, const Rundungsrand& rand);

// For z^2 - c: the centre is the
// step of k's centre m; for z = m + d, |d| <= r, the exact step differs from
// the exact step of m by 2 m d + d^2, at most 2 |m| r + r^2, and the
// computed steps of z and of m each differ from their exact steps by at most
// Schrittfehler over k. The radius is one chain of positive terms, rounded
// up once.
template <>
inline Kreis Kreisschritt<Funktionstyp::Grad2>(const Kreis& k, long double cRe, long double cIm,
                                               const Rundungsrand& rand)
{
    Kreis n{k.x, k.y, 0};
    Schritt<Funktionstyp::Grad2>(n.x, n.y, cRe, cIm);
    const long double betrag = std::sqrt(k.x * k.x + k.y * k.y);
    const long double X = std::fabs(k.x) + k.r;
    const long double Y = std::fabs(k.y) + k.r;
    n.r = Aufgerundet(2 * betrag * k.r + k.r * k.r + 2 * Schrittfehler(X, Y, cRe, cIm, rand));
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
inline Kreis Kreisschritt<Funktionstyp::Exponential>(const Kreis& k, long double cRe,
                                                     long double cIm, const Rundungsrand& rand)
{
    Kreis n{k.x, k.y, std::numeric_limits<long double>::infinity()};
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

using Kreisschrittfunktion = Kreis (*)(const Kreis&, long double, long double, const Rundungsrand&);

// True when k lies inside the disk of radius r about (x, y); rounded towards
// refusing.
inline bool Innerhalb(const Kreis& k, long double x, long double y, long double r)
{
    const long double dx = k.x - x;
    const long double dy = k.y - y;
    return Aufgerundet(std::sqrt(dx * dx + dy * dy) + k.r) <= r;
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
template <Funktionstyp T, Kreisschrittfunktion S = &Kreisschritt<T>>
bool BleibtGefangen(long double x, long double y, long double r, std::int32_t p, long double cRe,
                    long double cIm, long double wx, long double wy, const Rundungsrand& rand = {})
{
    if (!Innerhalb(Kreis{wx, wy, 0}, x, y, r))
        return false;
    Kreis k{x, y, r};
    for (std::int32_t i = 0; i < p; ++i) {
        k = S(k, cRe, cIm, rand);
        if (!(Aufgerundet(std::fabs(k.x) + k.r)
                  <= Innengrenze<T> && Aufgerundet(std::fabs(k.y) + k.r) <= Innengrenze<T>))
            return false;
    }
    return Innerhalb(k, x, y, r);
}

// The principal square root x + iy of a + ib (x >= 0), without cancellation.
inline void Wurzel(long double a, long double b, long double& x, long double& y)
{
    const long double t = std::sqrt((std::sqrt(a * a + b * b) + std::fabs(a)) / 2);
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
struct Zyklus {
    long double x;
    long double y;
    std::int32_t p;
    long double betrag;
};

// The attracting cycle of the two largest parts of the set in closed form:
// in the main cardioid the fixed point z = (1 - sqrt(1 + 4c)) / 2 with
// multiplier 2z, in the disk |c - 1| < 1/4 the 2-cycle
// z = (-1 +- sqrt(4c - 3)) / 2 with multiplier 4 (1 - c), the point of it
// nearer to w. False elsewhere. Only where to centre the disk is taken from
// here, so its rounding does not matter: BleibtGefangen decides.
inline bool GeschlossenerZyklus(long double cRe, long double cIm, long double wx, long double wy,
                                Zyklus& z)
{
    // Cheap tests first, as most points lie in neither part: the cardioid
    // is q (q - u) < cIm^2 / 4 with u = cRe + 1/4, q = u^2 + cIm^2; both
    // tests are widened a little, since they only select.
    const long double u = cRe + 0.25L;
    const long double q = u * u + cIm * cIm;
    const long double e = 1 - cRe;
    const bool kardioide = q * (q - u) < 0.2501L * cIm * cIm + 1e-9L;
    const bool kreis = e * e + cIm * cIm < 0.0626L;
    long double sx;
    long double sy;
    if (kardioide) {
        Wurzel(1 + 4 * cRe, 4 * cIm, sx, sy);
        const long double lx = 1 - sx;
        z = {lx / 2, -sy / 2, 1, std::sqrt(lx * lx + sy * sy)};
        if (z.betrag < 1)
            return true;
    }
    if (!kreis)
        return false;
    Wurzel(4 * cRe - 3, 4 * cIm, sx, sy);
    const long double ax = (sx - 1) / 2 - wx;
    const long double ay = sy / 2 - wy;
    const long double bx = (-sx - 1) / 2 - wx;
    const long double by = -sy / 2 - wy;
    const long double s = ax * ax + ay * ay <= bx * bx + by * by ? 1 : -1;
    z = {(s * sx - 1) / 2, s * sy / 2, 2, 4 * std::sqrt(e * e + cIm * cIm)};
    return z.betrag < 1;
}

// The attracting cycle near the orbit, from its states z_0 and z_p (the
// first near-return) and the multiplier lambda of p steps (Multiplikator):
// one Newton step for f^p (z) = z gives z_0 + (z_p - z_0) / (1 - lambda).
// Only where to centre the disk comes from here: BleibtGefangen decides.
inline bool Newtonzyklus(long double x0, long double y0, long double xp, long double yp,
                         long double lRe, long double lIm, std::int32_t p, Zyklus& z)
{
    const long double betrag = std::sqrt(lRe * lRe + lIm * lIm);
    if (!(betrag < 1))
        return false;
    const long double qRe = 1 - lRe;
    const long double qIm = -lIm;
    const long double q = qRe * qRe + qIm * qIm;
    const long double dx = xp - x0;
    const long double dy = yp - y0;
    z = {x0 + (dx * qRe + dy * qIm) / q, y0 + (dy * qRe - dx * qIm) / q, p, betrag};
    return true;
}

// The rounding one step adds to a disk about the cycle point z, for sizing
// the disk only (BleibtGefangen decides).
template <Funktionstyp T>
long double Schrittrundung(const Zyklus& z, long double cRe, long double cIm)
{
    if constexpr (T == Funktionstyp::Grad2)
        return Schrittfehler(2, 2, cRe, cIm, {});
    else
        return ExpSchrittfehler(2 * x87::Exp(std::min(z.x, Expgrenze)), cRe, cIm, {});
}

// BleibtGefangen for the orbit state w about the cycle point z: the disk
// holds w with a sixteenth to spare and the rounding of p steps, which the
// contraction of the cycle sums to about p Schrittrundung / (1 - |lambda|).
template <Funktionstyp T, Kreisschrittfunktion S = &Kreisschritt<T>>
bool BeweiseUm(const Zyklus& z, long double cRe, long double cIm, long double wx, long double wy)
{
    const long double ax = wx - z.x;
    const long double ay = wy - z.y;
    const long double rundung = 8 * z.p * Schrittrundung<T>(z, cRe, cIm) / (1 - z.betrag);
    const long double r = std::sqrt(ax * ax + ay * ay) * (1 + 0x1p-4L) + rundung;
    return BleibtGefangen<T, S>(z.x, z.y, r, z.p, cRe, cIm, wx, wy);
}

// BleibtGefangen for the orbit point w about the cycle of
// GeschlossenerZyklus (z^2).
template <Kreisschrittfunktion S = &Kreisschritt<Funktionstyp::Grad2>>
bool BeweiseGeschlossen(long double cRe, long double cIm, long double wx, long double wy)
{
    Zyklus z;
    return GeschlossenerZyklus(cRe, cIm, wx, wy, z)
        && BeweiseUm<Funktionstyp::Grad2, S>(z, cRe, cIm, wx, wy);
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

// The multiplier of p steps of F (a step of T) from (x, y): the product of
// the derivatives at z_0 .. z_p-1, 2 z_i for z^2 and e^(z_i) = z_i+1 + c for
// the exponential, the orbit stepped anew (the same states as before, bit
// for bit).
template <Funktionstyp T, Schrittfunktion F = &Schritt<T>>
inline void Multiplikator(long double x, long double y, std::int32_t p, long double cRe,
                          long double cIm, long double& lRe, long double& lIm)
{
    lRe = 1;
    lIm = 0;
    for (std::int32_t i = 0; i < p; ++i) {
        long double dx;
        long double dy;
        if constexpr (T == Funktionstyp::Exponential) {
            F(x, y, cRe, cIm);
            dx = x + cRe;
            dy = y + cIm;
        } else {
            dx = 2 * x;
            dy = 2 * y;
            F(x, y, cRe, cIm);
        }
        const long double t = lRe * dx - lIm * dy;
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
          Kreisschrittfunktion S = &Kreisschritt<T>>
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
    long double lRe;
    long double lIm;
    Multiplikator<T, F>(x0, y0, p, cRe, cIm, lRe, lIm);
    Zyklus z;
    if (Newtonzyklus(x0, y0, a, b, lRe, lIm, p, z) && BeweiseUm<T, S>(z, cRe, cIm, a, b)) {
        n = itermax;
        return true;
    }
    return false;
}

} // namespace fraktal::detail
