#pragma once

#include "fraktal/detail/Schritt.h"

#include <cmath>
#include <cstdint>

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
struct Rundungsrand {
    long double relativ = 0x1p-63L;
    long double absolut = 0x1p-16000L;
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

// The disk that holds Schritt<Grad2>(z) for every z of k: the centre is the
// step of k's centre m; for z = m + d, |d| <= r, the exact step differs from
// the exact step of m by 2 m d + d^2, at most 2 |m| r + r^2, and the
// computed steps of z and of m each differ from their exact steps by at most
// Schrittfehler over k. The radius is one chain of positive terms, rounded
// up once.
inline Kreis Kreisschritt(const Kreis& k, long double cRe, long double cIm,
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

using Kreisschrittfunktion = Kreis (*)(const Kreis&, long double, long double, const Rundungsrand&);

// True when k lies inside the disk of radius r about (x, y); rounded towards
// refusing.
inline bool Innerhalb(const Kreis& k, long double x, long double y, long double r)
{
    const long double dx = k.x - x;
    const long double dy = k.y - y;
    return Aufgerundet(std::sqrt(dx * dx + dy * dy) + k.r) <= r;
}

// True when it is proved that the orbit of z^2 - c through the point w
// never escapes under the program's own rounded steps (control word with a
// 64-bit significand): with D the disk of radius r about (x, y), w inside D,
// and D_k the disks of S (Kreisschritt) after k = 1 .. p steps, D_p lies
// inside D and every D_k inside |x|, |y| <= 2.
//
// Why that proves it: D_k holds the computed k-th step of every point of D
// (induction over Kreisschritt). D_p inside D makes D invariant under p
// computed steps, so the orbit, which passes w in D, is at every later step
// inside some D_k. There |x|, |y| <= 2, so x*x and y*y round to at most 4
// and their sum to at most 8: the plain test 10 < x*x + y*y never holds and
// no operation overflows. Iteriere<Grad2> would step until itermax: the
// count is itermax, gefangen. Each bound is rounded up (Aufgerundet), so
// the comparisons err only towards refusing. The centre (x, y) may be any
// point; only w must be a state of the orbit (z_0 = 0 is one).
template <Kreisschrittfunktion S = &Kreisschritt>
bool BleibtGefangen(long double x, long double y, long double r, std::int32_t p, long double cRe,
                    long double cIm, long double wx, long double wy, const Rundungsrand& rand = {})
{
    if (!Innerhalb(Kreis{wx, wy, 0}, x, y, r))
        return false;
    Kreis k{x, y, r};
    for (std::int32_t i = 0; i < p; ++i) {
        k = S(k, cRe, cIm, rand);
        if (!(Aufgerundet(std::fabs(k.x) + k.r) <= 2 && Aufgerundet(std::fabs(k.y) + k.r) <= 2))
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

// An attracting cycle of z^2 - c: a point of it, its period and the size of
// its multiplier (below 1).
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
// first near-return) and the multiplier lambda = 2 z_0 ... 2 z_p-1: one
// Newton step for f^p (z) = z gives z_0 + (z_p - z_0) / (1 - lambda).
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

// BleibtGefangen for the orbit state w about the cycle point z: the disk
// holds w with a sixteenth to spare and the rounding of p steps, which the
// contraction of the cycle sums to about p Schrittfehler / (1 - |lambda|).
template <Kreisschrittfunktion S = &Kreisschritt>
bool BeweiseUm(const Zyklus& z, long double cRe, long double cIm, long double wx, long double wy)
{
    const long double ax = wx - z.x;
    const long double ay = wy - z.y;
    const long double rundung = 8 * z.p * Schrittfehler(2, 2, cRe, cIm, {}) / (1 - z.betrag);
    const long double r = std::sqrt(ax * ax + ay * ay) * (1 + 0x1p-4L) + rundung;
    return BleibtGefangen<S>(z.x, z.y, r, z.p, cRe, cIm, wx, wy);
}

// BleibtGefangen for the orbit point w about the cycle of
// GeschlossenerZyklus.
template <Kreisschrittfunktion S = &Kreisschritt>
bool BeweiseGeschlossen(long double cRe, long double cIm, long double wx, long double wy)
{
    Zyklus z;
    return GeschlossenerZyklus(cRe, cIm, wx, wy, z) && BeweiseUm<S>(z, cRe, cIm, wx, wy);
}

// The longest period the early-interior test looks for.
inline constexpr std::int32_t Innenperiode = 24;

// The squared distance within which an orbit state counts as come back
// near an earlier one: a cycle is near, a proof worth trying. Only the time
// depends on it (BleibtGefangen decides); at 1e-2 most points inside small
// copies of the set are proved after a dozen steps.
inline constexpr long double Wiederkehr = 1e-4L;

// The multiplier of p steps from (x, y): 2 z_0 ... 2 z_p-1, the orbit
// stepped anew (the same states as before, bit for bit).
inline void Multiplikator(long double x, long double y, std::int32_t p, long double cRe,
                          long double cIm, long double& lRe, long double& lIm)
{
    lRe = 1;
    lIm = 0;
    for (std::int32_t i = 0; i < p; ++i) {
        const long double t = 2 * (lRe * x - lIm * y);
        lIm = 2 * (lRe * y + lIm * x);
        lRe = t;
        Schritt<Funktionstyp::Grad2>(x, y, cRe, cIm);
    }
}

// Steps the orbit (as LaufeOhneVergleich: true at an escape or itermax)
// until its state first comes back within 1e-2 of where it started, at
// most Innenperiode steps, and then tries BeweiseUm about the Newtonzyklus
// of that period. On success the orbit is finished with n = itermax
// (true); otherwise it stands where the steps ended (false).
template <Kreisschrittfunktion S = &Kreisschritt>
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
        Schritt<Funktionstyp::Grad2>(a, b, cRe, cIm);
        if (Schranke<Funktionstyp::Grad2> < a * a + b * b || k == itermax) {
            fertig = true;
            break;
        }
        const long double dx = a - x0;
        const long double dy = b - y0;
        if (dx * dx + dy * dy < Wiederkehr) {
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
    Multiplikator(x0, y0, p, cRe, cIm, lRe, lIm);
    Zyklus z;
    if (Newtonzyklus(x0, y0, a, b, lRe, lIm, p, z) && BeweiseUm<S>(z, cRe, cIm, a, b)) {
        n = itermax;
        return true;
    }
    return false;
}

} // namespace fraktal::detail
