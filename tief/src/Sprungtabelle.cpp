/*
 * Builds a table of certified skips over blocks of the reference orbit's steps. Bau turns each
 * single step m to m+1 into an affine map z -> A z + B dc. That map carries bounds on |A| and |B|,
 * an input radius, and remainders restM (in z) and restC (in dc). Verbinde chains two such maps,
 * first over blocks of 2^KleinsteStufe steps and then pairwise level by level, each level twice as
 * long as the one below. Alongside, gamma_ holds one rounding factor per block length, and the
 * stop token is checked every 4096 blocks.
 */
#include "fraktal/tief/Sprungtabelle.h"

#include "fraktal/Zeichenabbruch.h"
#include "fraktal/tief/Tiefpunkt.h"
#include "fraktal/tief/Weitzahl.h"

#include <cmath>

namespace fraktal::tief {

namespace {

// U = 2^-63 is the rounding unit the gamma factors use; Auf and Ab push a bound up or down by
// 2^-60 to cover the rounding of the expression they multiply.
constexpr long double U = 0x1p-63L;
constexpr long double Auf = 1 + 0x1p-60L;
constexpr long double Ab = 1 - 0x1p-60L;
// Below sqrt(10) = 3,16227766016...
constexpr long double Wurzel10 = 3.16227766L;
// >= |re + i im|: the rounded root of the rounded sum errs by under 2^-62.
template <typename T>
T Betrag(const T& re, const T& im)
{
    using std::sqrt;
    return sqrt(re * re + im * im) * Auf;
}

// Takes n plain products, so n <= 0 gives 1; RestEinzeln relies on that for its i = D term.
template <typename T>
T Hoch(const T& x, int n)
{
    T p = 1;
    for (int k = 0; k < n; ++k)
        p *= x;
    return p;
}

// sum_{i=2..D} binom(D, i) zh^(D-i) r^i, rounded up (under 4 D operations).
template <typename T>
T RestEinzeln(const T& zh, const T& r, int grad)
{
    T summe = 0;
    for (int i = 2; i <= grad; ++i)
        summe += detail::Binomial(grad, i) * Hoch(zh, grad - i) * Hoch(r, i);
    return summe * (1 + 0x1p-56L);
}

// >= |Zp_m|, and false where |Z~_m| is too small for a block (see the
// header).
template <typename T>
bool Schranke(const Referenzbahn<T>& ref, std::size_t m, T& zh)
{
    using std::fabs;
    // zh adds the orbit's stored relative error on |x| + |y| and then Winzig, so it is never zero
    // and the radius Einzeln starts from stays positive.
    const T x = ref.x[m];
    const T y = ref.y[m];
    const T eins = fabs(x) + fabs(y);
    zh = Betrag(x, y) + eins * ref.rundung + Skalar<T>::Winzig;
    return eins >= Skalar<T>::Winzig * 0x1p382L;
}

template <typename T>
class Bau {
public:
    Bau(const Referenzbahn<T>& ref, int grad, const T& dc, long double genauigkeit,
        const Sprungmodell& modell)
        : ref_(ref)
        , grad_(grad)
        , dc_(dc)
        , genauigkeit_(genauigkeit)
        , modell_(modell)
    {
    }

    // The step from Z_m to Z_{m+1}.
    Sprung<T> Einzeln(std::size_t m) const
    {
        // A value-initialised Sprung has radius 0, which Verbinde and the table read as no usable
        // skip.
        Sprung<T> s{};
        T zh = 0;
        if (!Schranke(ref_, m, zh))
            return s;
        const T x = ref_.x[m];
        const T y = ref_.y[m];
        T pre = x;
        T pim = y;
        // Leaves pre + i pim = Z^(D-1), and for D = 2 the loop does not run. A = D Z^(D-1) is then
        // the derivative of Z^D - C in z, and B = -1 its derivative in c.
        for (int k = 2; k < grad_; ++k) {
            const T re = pre * x - pim * y;
            pim = pre * y + pim * x;
            pre = re;
        }
        s.are = grad_ * pre;
        s.aim = grad_ * pim;
        s.ah = grad_ * Hoch(zh, grad_ - 1) * (1 + 0x1p-58L);
        s.bre = -1;
        s.bim = 0;
        s.bh = 1;
        s.restC = 0;
        // The rest's leading term binom(D, 2) zh^(D-2) r^2 against
        // genauigkeit D zh^(D-1) r.
        T r = genauigkeit_ * 2 * zh / (grad_ - 1) * (1 - 0x1p-40L);
        T rest = RestEinzeln(zh, r, grad_);
        // If r underflows to 0 the loop ends, and the step keeps radius 0, which makes it
        // unusable.
        while (r > 0 && rest > genauigkeit_ * s.ah * r) {
            r = r * 0.5L;
            rest = RestEinzeln(zh, r, grad_);
        }
        // With the exit limit, a step whose image could pass the orbit's escape test |Z|^2 > 10
        // yields no skip at all.
        if (modell_.ausgangsgrenze && !Bleibt(m + 1, zh, s.ah, r, rest))
            return Sprung<T>{};
        s.radius = r;
        s.restM = rest;
        return s;
    }

    // Shrinks r until no point at m1 = m + 1 can escape; false if none is
    // left.
    bool Bleibt(std::size_t m1, T zh, T ah, T& r, T& rest) const
    {
        T zh1 = 0;
        Schranke(ref_, m1, zh1);
        const auto innen = [&] { return (zh1 + ah * r + rest + dc_) * Auf <= Wurzel10; };
        if (innen())
            return true;
        // frei is the room left below Wurzel10 once the bound on Z~_{m+1} and dc are taken. r is
        // cut so that ah r + rest fits in it, using rest / r at the current r.
        const T frei = (Wurzel10 * Ab - zh1 - dc_) * Ab;
        if (!(frei > 0))
            return false;
        // rest / r only falls as r does.
        const T neu = frei / ((ah + rest / r) * Auf) * Ab;
        if (neu < r) {
            r = neu;
            rest = RestEinzeln(zh, r, grad_);
        }
        return innen();
    }

    // X then Y.
    Sprung<T> Verbinde(const Sprung<T>& x, const Sprung<T>& y) const
    {
        Sprung<T> s{};
        if (!(x.radius > 0) || !(y.radius > 0))
            return s;
        // x's dc part lands in y's input disc, and must leave room there. r is the largest radius
        // of x whose whole image rho still lies inside y.radius.
        const T frei = (y.radius - (x.bh * dc_ + x.restC) * Auf) * Ab;
        if (!(frei > 0))
            return s;
        const T r = std::min(x.radius, frei / ((x.ah + x.restM / x.radius) * Auf) * Ab);
        // Scaling restM linearly by r / x.radius is valid because restM / r only falls as r does.
        const T restMx = r == x.radius ? x.restM : x.restM * (r / x.radius) * (1 + 0x1p-59L);
        const T rho = (x.ah * r + x.bh * dc_ + x.restC + restMx) * (1 + 0x1p-59L);
        if (!(rho <= y.radius) || !(r > 0))
            return s;
        const T rhoC = (x.bh * dc_ + x.restC) * Auf;
        s.radius = r;
        // y's remainder was bounded over its full radius, so only the share rhoC / y.radius or rho
        // / y.radius of it is charged. A and B compose with x applied first.
        s.restC = (y.ah * x.restC + y.restC + rhoC / y.radius * y.restM) * (1 + 0x1p-58L);
        s.restM = (y.ah * restMx + rho / y.radius * y.restM) * (1 + 0x1p-58L);
        s.are = y.are * x.are - y.aim * x.aim;
        s.aim = y.are * x.aim + y.aim * x.are;
        s.bre = y.are * x.bre - y.aim * x.bim + y.bre;
        s.bim = y.are * x.bim + y.aim * x.bre + y.bim;
        s.ah = x.ah * y.ah * Auf;
        s.bh = (y.ah * x.bh + y.bh) * (1 + 0x1p-59L);
        return s;
    }

private:
    const Referenzbahn<T>& ref_;
    int grad_;
    T dc_;
    long double genauigkeit_;
    Sprungmodell modell_;
};

// Bounds (1 + gx)(1 + gy) - 1, with 4U (1 + gx)(1 + gy) more for the rounding of the composition
// itself.
long double Verbundenes(long double gx, long double gy)
{
    return (gx + gy + gx * gy + 4 * U * (1 + gx) * (1 + gy)) * Auf;
}

} // namespace

template <typename T>
Sprungtabelle<T>::Sprungtabelle(const Referenzbahn<T>& ref, int grad, const T& dc,
                                long double genauigkeit, std::stop_token stop,
                                const Sprungmodell& modell)
    : dc_(dc)
    , modell_(modell)
{
    const Bau<T> bau(ref, grad, dc, genauigkeit, modell);
    const std::size_t N = ref.Laenge();
    const std::size_t l0 = std::size_t{1} << KleinsteStufe;
    // Level 0 and the sequential fold up to the smallest level kept.
    const long double g0 = 4 * grad * U;
    long double g = g0;
    gamma_.push_back(g0);
    for (std::size_t t = 1; t < l0; ++t) {
        g = Verbundenes(g, g0);
        if (((t + 1) & t) == 0)
            gamma_.push_back(g);
    }
    // With fewer than l0 steps after the first there are no levels, only the gammas.
    if (N < 1 + l0)
        return;
    // Blocks start at m = 1, and a tail shorter than l0 gets no block. For example, N = 1 + 2.5 l0
    // gives 2 blocks.
    std::vector<Sprung<T>> stufe((N - 1) / l0);
    for (std::size_t k = 0; k < stufe.size(); ++k) {
        if (k % 4096 == 0 && stop.stop_requested())
            throw Zeichenabbruch{};
        const std::size_t m = 1 + k * l0;
        Sprung<T> s = bau.Einzeln(m);
        for (std::size_t t = 1; t < l0; ++t)
            s = bau.Verbinde(s, bau.Einzeln(m + t));
        stufe[k] = s;
    }
    stufen_.push_back(std::move(stufe));
    // Each level halves the one below, dropping an odd last entry, until one entry is left.
    // stufen_[s] spans 2^(KleinsteStufe + s) steps, matching gamma_[KleinsteStufe + s].
    while (stufen_.back().size() >= 2) {
        const std::vector<Sprung<T>>& unten = stufen_.back();
        std::vector<Sprung<T>> oben(unten.size() / 2);
        for (std::size_t k = 0; k < oben.size(); ++k) {
            if (k % 4096 == 0 && stop.stop_requested())
                throw Zeichenabbruch{};
            oben[k] = bau.Verbinde(unten[2 * k], unten[2 * k + 1]);
        }
        gamma_.push_back(Verbundenes(gamma_.back(), gamma_.back()));
        stufen_.push_back(std::move(oben));
    }
}

template <typename T>
long double Sprungtabelle<T>::Gamma(std::size_t laenge) const
{
    // For a power-of-two length this is its log2, so 8 gives gamma_[3]. Any other length falls
    // back to the factor of its lowest set bit.
    return gamma_[static_cast<std::size_t>(std::countr_zero(laenge))];
}

template <typename T>
std::size_t Sprungtabelle<T>::Speicher() const
{
    // Counts reserved capacity, not just the filled entries.
    std::size_t bytes = 0;
    for (const std::vector<Sprung<T>>& stufe : stufen_)
        bytes += stufe.capacity() * sizeof(Sprung<T>);
    return bytes;
}

template class Sprungtabelle<long double>;
template class Sprungtabelle<Weitzahl>;

} // namespace fraktal::tief
