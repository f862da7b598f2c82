#pragma once

#include "fraktal/Zeichenabbruch.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Skalar.h"
#include "fraktal/tief/Sprungtabelle.h"
#include "fraktal/tief/Weitzahl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <type_traits>
#include <vector>

// One pixel of a deep view, by perturbation against a reference orbit, with
// a running bound on every error, so that each escape decision it reports
// holds for the pixel's exact point.
//
// Notation: c the pixel's exact point, C the reference's, Zp_m the
// reference's MPFR sequence (Zp_{m+1} = Zp_m^D - C + eta_m, |eta_m| <= eta),
// Z~_m = Zp_m rounded to T (|Z~_m - Zp_m| <= eps_m, eps below), T the
// type of the differences (see the end of this comment).
// The pixel's exact orbit is z_n = Zp_m + delta_n, and the loop carries a
// delta~ in T with |delta~ - delta| <= E. With g_Z(d) = (Z + d)^D - Z^D:
//   delta' = g_Zp(delta) - (c - C) - eta_m   (exact)
//   delta~' = fl(g_Z~(delta~) - dc~)         (computed, dc~ ~ c - C)
// so |delta~' - delta'| <= T1 + T2 + T3 + R, where
//   T1 = |g_Z~(delta~) - g_Z~(delta)| <= (w + E)^D - w^D, w >= |Z~ + delta~|
//        (|(a + h)^D - a^D| <= (|a| + |h|)^D - |a|^D, from the binomial sum);
//   T2 = |g_Z~(delta) - g_Zp(delta)| <= eps D ((A + s)^(D-1) - A^(D-1)),
//        A = |Z~| + eps, s = |delta~| + E (the derivative of g in Z is
//        D ((Z + d)^(D-1) - Z^(D-1)), bounded the same way on the segment);
//   T3 = eta + |dc~ - (c - C)|;
//   R  = the rounding of the computed sum: at most gamma S with
//        S = (|Z~| + |delta~|)^D - |Z~|^D + |dc~| (the sum on absolute values,
//        a majorant of every partial result) and gamma = 16 D 2^-63: at most
//        4D operations on any path, each complex one within 3 u of the
//        majorant (u = 2^-63 covers any rounding direction), and
//        (1 + 3u)^(4D) - 1 < 12,01 D u. Underflow adds at most Winzig.
// Differences of powers are summed as (a - b) (a^(D-1) + ... + b^(D-1)), all
// terms non-negative, so the bound suffers no cancellation; its own
// computation (under 40 operations, each within 2^-63) is covered by the
// factor 1 + 2^-55. Moduli are bounded by |re| + |im|, except w, which
// is the rounded-up modulus (2^-60 covers the square, sum and root).
//
// The point z~ = fl(Z~_m + delta~) errs from z by F <= E + eps_m + the sum's
// rounding. The pixel has escaped at step n for certain when |z~| - F is
// above sqrt(10), and not yet for certain when |z~| + F is at most sqrt(10);
// in between nothing is reported (the caller computes that pixel with balls).
// Step itermax needs no decision: escaped or not, the count is itermax.
//
// Rebasing: when |z~| < |delta~| (or the reference ends), delta~ := z~ and
// m := 0, exact for Zp_0 = 0, with E := F.
//
// All of this holds for any type T whose operations round within 2^-63
// relative and whose underflows cost at most Winzig in all (Skalar.h):
// long double (extended), and Weitzahl past the extended range.
//
// Skips (Sprungtabelle.h): where a block of l steps from m
// covers s = |delta~| + E >= |delta|, delta~' = fl(A~ delta~ + B~ dc~),
// and with u = s / r, v = (|dc~| + its error + eta) / Dc:
//   |delta~' - delta'| <= Ah E + Bh (|dc~ - (c - C)| + eta)
//                         + gamma (Ah |delta~| + Bh |dc~|)
//                         + v^2 restC + u max(u, v) restM
//                         + 4 2^-63 (|A~| |delta~| + |B~| |dc~|)
// (A's error on delta, the eta_k and dc's error through the J_k, A~ and
// B~ against A and B, the rest (1), and the rounding of two complex
// products and a sum against their majorant). No point of the block
// escapes, so the count goes on from m + l.
namespace fraktal::tief {

template <typename T>
struct Komplex {
    T re;
    T im;
};

// Where the caller's own error terms enter: 1 each in the renderer; tests
// weaken one to show that the bound needs it.
struct Fehlermodell {
    long double rundung = 1;  // R
    long double referenz = 1; // T2
    long double versatz = 1;  // T3
};

inline constexpr Fehlermodell VollesFehlermodell{};

// The pixel's offset from the reference point and its error bound.
template <typename T>
struct Versatz {
    Komplex<T> dc;
    T fehler; // >= |dc~ - (c - C)|
};

struct Punktausgang {
    std::int32_t anzahl;
    bool sicher;                 // false: step anzahl could not be decided
    std::int64_t gesprungen = 0; // steps passed by skips
};

namespace detail {

template <typename T>
T Eins(const Komplex<T>& a)
{
    using std::fabs;
    return fabs(a.re) + fabs(a.im);
}

template <typename T>
Komplex<T> Mal(const Komplex<T>& a, const Komplex<T>& b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// The rounding of a value z~ to T, from its rounded form: 2^-63 of each
// part, and underflow.
template <typename T>
T Rundung(const T& eins)
{
    return eins * Skalar<T>::Einheit + Skalar<T>::Winzig;
}

// a^n - b^n = (a - b) * Potenzsumme<n>(a, b), a >= b >= 0.
template <int N, typename T>
T Potenzsumme(const T& a, const T& b)
{
    if constexpr (N == 1) {
        return 1;
    } else {
        T summe = 0;
        T ak = 1;
        for (int k = 0; k < N; ++k) {
            T term = ak;
            for (int j = 0; j < N - 1 - k; ++j)
                term *= b;
            summe += term;
            ak *= a;
        }
        return summe;
    }
}

inline constexpr long double Binomial(int n, int k)
{
    long double b = 1;
    for (int j = 1; j <= k; ++j)
        b = b * (n - k + j) / j;
    return b;
}

// g_Z(d) - dc = d * sum_{k=1..D} binom(D, k) Z^(D-k) d^(k-1) - dc, by Horner.
template <int D, typename T>
Komplex<T> Differenzschritt(const Komplex<T>& z, const Komplex<T>& d, const Komplex<T>& dc)
{
    if constexpr (D == 2) {
        const Komplex<T> t{2 * z.re + d.re, 2 * z.im + d.im};
        const Komplex<T> p = Mal(t, d);
        return {p.re - dc.re, p.im - dc.im};
    } else {
        Komplex<T> potenz[D];
        potenz[0] = {1, 0};
        potenz[1] = z;
        for (int j = 2; j < D; ++j)
            potenz[j] = Mal(potenz[j - 1], z);
        Komplex<T> h{1, 0};
        for (int k = D - 1; k >= 1; --k) {
            h = Mal(h, d);
            const long double b = Binomial(D, k);
            h.re += b * potenz[D - k].re;
            h.im += b * potenz[D - k].im;
        }
        const Komplex<T> p = Mal(h, d);
        return {p.re - dc.re, p.im - dc.im};
    }
}

// Certain escape (1), certain stay (0) or undecided (-1) of a point z~ with
// q = fl(|z~|^2) that errs by at most f from the exact one, against
// |z|^2 > 10.
template <typename T>
int Entscheide(const T& q, const T& f)
{
    using std::sqrt;
    // sqrt(9,99) + 2^-20 < sqrt(10) < sqrt(10,01) - 2^-20.
    if (f <= 0x1p-20L) {
        if (q < 9.99L)
            return 0;
        if (q > 10.01L)
            return 1;
    }
    // q is |z~|^2 within 3 * 2^-63, its root within 2^-60 altogether.
    const T r = sqrt(q);
    const T unten = r * (1 - 0x1p-60L) - f;
    if (unten > 0 && unten * unten * (1 - 0x1p-60L) > 10)
        return 1;
    const T oben = r * (1 + 0x1p-60L) + f;
    if (oben * oben * (1 + 0x1p-60L) <= 10)
        return 0;
    return -1;
}

template <typename T>
int Entscheide(const Komplex<T>& z, const T& f)
{
    return Entscheide(z.re * z.re + z.im * z.im, f);
}

struct OhneBeobachter {
    template <typename T>
    void operator()(std::int32_t, const Komplex<T>&, const T&) const
    {
    }
};

// One skip over the block sp (see above); e receives the new bound.
template <typename T>
Komplex<T> Springe(const Sprung<T>& sp, const Komplex<T>& d, const Komplex<T>& dc, const T& E,
                   const T& v, const T& dcFehler, long double gamma, long double restfaktor, T& e)
{
    using std::fabs;
    const T db = Eins(d);
    const T cb = Eins(dc);
    const T u = (db + E) / sp.radius * (1 + 0x1p-60L);
    const T aEins = fabs(sp.are) + fabs(sp.aim);
    const T bEins = fabs(sp.bre) + fabs(sp.bim);
    const T umax = u < v ? v : u;
    e = (sp.ah * E + sp.bh * dcFehler + (sp.ah * db + sp.bh * cb) * gamma
         + (v * v * sp.restC + u * umax * sp.restM) * restfaktor
         + (aEins * db + bEins * cb) * (4 * 0x1p-63L) + Skalar<T>::Winzig * 4)
        * (1 + 0x1p-55L);
    return {sp.are * d.re - sp.aim * d.im + (sp.bre * dc.re - sp.bim * dc.im),
            sp.are * d.im + sp.aim * d.re + (sp.bre * dc.im + sp.bim * dc.re)};
}

// The orbit's values of one part, for reading in the loop.
inline const long double* Leser(const std::vector<long double>& werte) { return werte.data(); }
inline const Weitwerte& Leser(const Weitwerte& werte) { return werte; }

} // namespace detail

// The count of the pixel at offset v from the reference point, or the step
// that could not be decided. beobachter(n, z~_n, F_n) sees every step but
// the last before its decision, with |z~_n - z_n| <= F_n claimed.
// Throws Zeichenabbruch once stop is requested (looked at every 2^16
// steps, a few milliseconds). With a table (made for ref), blocks of steps
// are skipped where it allows.
template <int D, typename T, typename Beobachter = detail::OhneBeobachter>
Punktausgang ZaehlePunkt(const Referenzbahn<T>& ref, const Versatz<T>& v, std::int32_t itermax,
                         const Fehlermodell& modell = VollesFehlermodell,
                         Beobachter&& beobachter = Beobachter{}, const std::stop_token& stop = {},
                         const Sprungtabelle<T>* tabelle = nullptr)
{
    using namespace detail;
    using std::sqrt;
    constexpr long double gamma = Rundungsfaktor<T, D>;
    const T Winzig = Skalar<T>::Winzig;
    // A reference: the wide orbit is not copied for each pixel.
    const auto& X = Leser(ref.x);
    const auto& Y = Leser(ref.y);
    const std::size_t N = ref.Laenge();
    // Per pixel: E' = (t1 + kt2 * t2' + kr * db (...) + fest) (1 + 2^-55),
    // with the terms that do not change from step to step taken together.
    const T kt2 = modell.referenz * D;
    const T kr = modell.rundung * gamma;
    const T fest = modell.versatz * (ref.eta + v.fehler) + kr * Eins(v.dc) + Winzig;
    // Skips need every |dc_k| <= |dc~| + its error + eta within the table's Dc.
    const T dcSchranke = (Eins(v.dc) + v.fehler + ref.eta) * (1 + 0x1p-60L);
    const bool springt = tabelle != nullptr && dcSchranke <= tabelle->Dc();
    const T vAnteil = springt ? dcSchranke / tabelle->Dc() * (1 + 0x1p-60L) : T(0);
    const T dcFehler = (v.fehler + ref.eta) * modell.versatz;
    std::int64_t gesprungen = 0;
    std::uint32_t runden = 0;

    Komplex<T> d{0, 0};
    T E = 0;
    T w = 0; // >= |Z~_m + delta~|
    std::size_t m = 0;
    T zb = 0;       // |Z~_m|, bounded by |re| + |im|
    T eps = Winzig; // >= |Z~_m - Zp_m|
    for (std::int32_t n = 1;; ++n) {
        if ((++runden & 0xFFFF) == 0 && stop.stop_requested())
            throw Zeichenabbruch{};
        Komplex<T> dn{0, 0};
        std::size_t l = 0;
        const Sprung<T>* sp = springt
            ? tabelle->Finde(m, Eins(d) + E, static_cast<std::size_t>(itermax - n) + 1, l)
            : nullptr;
        if (sp != nullptr) {
            dn = Springe(*sp, d, v.dc, E, vAnteil, dcFehler, tabelle->Gamma(l), tabelle->Rest(), E);
            n += static_cast<std::int32_t>(l) - 1;
            m += l - 1;
            gesprungen += static_cast<std::int64_t>(l);
        } else {
            const Komplex<T> z{X[m], Y[m]};
            const T db = Eins(d);
            const T s = db + E;
            const T a = zb + eps;
            const T t1 = E * Potenzsumme<D>(w + E, w);
            const T t2 = eps * s * Potenzsumme<D - 1>(a + s, a);
            const T summe = db * Potenzsumme<D>(zb + db, zb);
            dn = Differenzschritt<D>(z, d, v.dc);
            E = (t1 + kt2 * t2 + kr * summe + fest) * (1 + 0x1p-55L);
        }
        if (n == itermax)
            return {itermax, true, gesprungen};
        ++m;
        zb = Eins(Komplex<T>{X[m], Y[m]});
        eps = zb * ref.rundung + Winzig;
        const Komplex<T> neu{X[m] + dn.re, Y[m] + dn.im};
        const T f = (E + eps + Rundung(Eins(neu))) * (1 + 0x1p-60L);
        beobachter(n, neu, f);
        const T qn = neu.re * neu.re + neu.im * neu.im;
        const int entscheidung = Entscheide(qn, f);
        if (entscheidung != 0)
            return {n, entscheidung == 1, gesprungen};
        // The modulus itself, not |re| + |im|: T1 multiplies E by about
        // D w^(D-1) every step, as the orbit multiplies delta, and a bound
        // up to sqrt(2) too large would grow by that factor each step.
        w = sqrt(qn) * (1 + 0x1p-60L) + Winzig;
        const T qd = dn.re * dn.re + dn.im * dn.im;
        if (qn < qd || m == N) {
            d = neu;
            E = f;
            m = 0;
            zb = 0;
            eps = Winzig;
        } else {
            d = dn;
        }
    }
}

} // namespace fraktal::tief
