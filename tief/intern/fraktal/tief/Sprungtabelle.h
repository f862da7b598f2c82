#pragma once

#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Skalar.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <type_traits>
#include <vector>

// Blocks of 2^j steps of the difference iteration, each replaced by one
// linear step delta -> A delta + B dc with a proven bound on what that
// leaves out, so that a pixel can skip the block and still carry a
// certified error.
//
// Notation as in Tiefpunkt.h: delta_k = z - Zp_k, and one exact step is
//   delta_{k+1} = D Zp_k^(D-1) delta_k + R_k(delta_k) - dc_k,
//   R_k(d) = sum_{i=2..D} binom(D, i) Zp_k^(D-i) d^i,  dc_k = dc + eta_k,
// with |eta_k| <= eta the reference's MPFR error. l steps from k = m make
// delta_{m+l} a polynomial in delta_m and dc_m .. dc_{m+l-1}: its linear
// part is A delta_m + sum J_k dc_k with sum J_k = B, the rest has degree
// 2 and more. Replacing every coefficient by its modulus and |Zp_k| by an
// upper bound Zh_k gives the majorant, a polynomial with non-negative
// coefficients that bounds each coefficient of the exact one; so for
// |delta_m| <= s and |dc_k| <= c the rest is at most the majorant's rest
// at (s, c), and every intermediate |delta_k| at most the majorant of
// delta_k at (s, c).
//
// Each block stores, for its radius r and the view's Dc >= |dc_k|:
//   Ah >= |A| (the product of the steps' D Zh^(D-1)), Bh >= sum |J_k|;
//   restC >= the majorant's rest without delta (terms dc^j, j >= 2) and
//   restM >= its terms with delta, both at (r, Dc).
// For a pixel with |delta_m| <= s = u r and every |dc_k| <= v Dc (u, v <=
// 1), a term delta^i dc^j with i + j >= 2 shrinks by u^i v^j, so
//   |rest| <= v^2 restC + u max(u, v) restM.                           (1)
//
// Single steps: A = D Zp^(D-1), B = -1, restC = 0,
//   restM = sum_{i=2..D} binom(D, i) Zh^(D-i) r^i,
// and r is chosen so that restM <= genauigkeit * Ah * r (the rest a small
// share of the linear part) and no point of the block can escape:
//   Zh_{m+1} + Ah r + restM + Dc <= sqrt(10) (below, rounded down).
// Merging X (from m) and Y (from m + l_X): delta_mid = A_X delta + ... is
// at most rho(r) = Ah_X r + Bh_X Dc + restC_X + (r / r_X) restM_X (the
// mixed terms shrink at least linearly with r), so Y applies if rho(r) <=
// r_Y: r = min(r_X, (r_Y - Bh_X Dc - restC_X) / (Ah_X + restM_X / r_X)).
// The merged rest is A_Y rest_X + R_Y(delta_mid) - R_Y's linear part; with
// g the part of Y's majorant rest that has delta_mid in it (convex, g(0)
// = 0, so g(p) <= (p / r_Y) g(r_Y) = (p / r_Y) restM_Y for p <= r_Y):
//   restC = Ah_Y restC_X + restC_Y + (rho_C / r_Y) restM_Y,  rho_C = Bh_X Dc + restC_X,
//   restM = Ah_Y restM_X(r) + (rho(r) / r_Y) restM_Y,
//   Ah = Ah_X Ah_Y,  Bh = Ah_Y Bh_X + Bh_Y,
// and every point of Y stays inside, since its own condition covers any
// start within r_Y. A block whose radius is zero is never used.
//
// A and B are computed in extended from the reference as stored (Z~ =
// Zp within `rundung`): |A - A~| <= gamma_j Ah and |B - B~| <= gamma_j Bh,
// gamma_j per level (Gamma). Single steps err by D 2^-62 from Z~ (each of
// the D - 1 factors within 2^-63 + its share of `rundung`, which is
// 2^-63 as stored) and by 3 2^-63 for each of the D - 2 products and the
// factor D: gamma_0 = 4 D 2^-63 covers both. A merge makes
// gamma = gx + gy + gx gy + 4 2^-63 (1 + gx)(1 + gy) (a complex product
// and a sum, each within 3 2^-63 of the majorant). Steps whose |Z~| is
// below 2^382 Winzig get no block, so that `rundung`'s absolute part
// (Winzig) stays below 2^-382 of |Z~|. Every bound is rounded up, every
// radius down, by factors 1 +- 2^-60 on results of a few operations.
//
// T is the type of the differences (Skalar.h), extended or Weitzahl: all
// of the above uses only operations that round within 2^-63 (Weitzahl's
// quotient included), and A and B of long blocks of a view past the
// extended range lie beyond it.
namespace fraktal::tief {

template <typename T>
struct Sprung {
    T are, aim; // A~
    T bre, bim; // B~
    T ah;       // Ah
    T bh;       // Bh
    T radius;   // r; 0: no block
    T restC;
    T restM;
};

// Where the table's own conditions enter: 1 (true) in the renderer; tests
// drop one to show that it is needed.
struct Sprungmodell {
    long double rest = 1;       // restC and restM in (1)
    bool ausgangsgrenze = true; // the no-escape condition of single steps
};

template <typename T>
class Sprungtabelle {
public:
    // The smallest level kept: blocks of fewer steps save less than looking
    // them up costs, and leaving them out halves the memory per level.
    static constexpr int KleinsteStufe = 3;
    // The rest's share of the linear part for single steps, for a view
    // whose offsets are at most dc. Blocks merge only while their radius
    // exceeds Bh dc, so the share must be well above dc; beyond that, a
    // smaller share costs a little length and keeps the bound tighter
    // (each skip adds about that share of a pixel's difference).
    static long double Genauigkeit(const T& dc)
    {
        const T anteil = dc * 1024;
        if (anteil < T(0x1p-36L))
            return 0x1p-36L;
        if (anteil > T(0x1p-20L))
            return 0x1p-20L;
        if constexpr (std::is_same_v<T, long double>)
            return anteil;
        else
            return anteil.Langdouble();
    }

    // The blocks of ref's orbit for offsets |dc_k| <= dc (dc includes eta).
    // Throws Zeichenabbruch once stop is requested.
    Sprungtabelle(const Referenzbahn<T>& ref, int grad, const T& dc, long double genauigkeit,
                  std::stop_token stop = {}, const Sprungmodell& modell = {});

    // The longest block from reference index m (m >= 1) of at most
    // `hoechstens` steps whose radius covers s, and its length in laenge;
    // nullptr if none.
    const Sprung<T>* Finde(std::size_t m, const T& s, std::size_t hoechstens,
                           std::size_t& laenge) const
    {
        if (m == 0)
            return nullptr;
        const std::size_t q = m - 1;
        // Blocks from m have levels up to the zeros ending m - 1; the block
        // of level j + 1 begins with that of level j, so its radius is no
        // larger: the first level that fails ends the search.
        const int oben = q == 0 ? 64 : std::countr_zero(q);
        const Sprung<T>* bester = nullptr;
        for (int j = KleinsteStufe; j <= oben; ++j) {
            const std::size_t stufe = static_cast<std::size_t>(j - KleinsteStufe);
            const std::size_t l = std::size_t{1} << j;
            if (stufe >= stufen_.size() || l > hoechstens)
                break;
            const std::size_t k = q >> j;
            if (k >= stufen_[stufe].size())
                break;
            const Sprung<T>& sp = stufen_[stufe][k];
            if (!(s <= sp.radius && sp.radius > 0))
                break;
            bester = &sp;
            laenge = l;
        }
        return bester;
    }

    const T& Dc() const { return dc_; }
    long double Gamma(std::size_t laenge) const;
    long double Rest() const { return modell_.rest; }
    // Bytes held, for the bench.
    std::size_t Speicher() const;

private:
    T dc_;
    Sprungmodell modell_;
    // stufen_[j - KleinsteStufe][k]: the block of 2^j steps from 1 + k 2^j.
    std::vector<std::vector<Sprung<T>>> stufen_;
    std::vector<long double> gamma_; // per level from 0
};

} // namespace fraktal::tief
