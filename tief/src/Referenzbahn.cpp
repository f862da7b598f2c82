#include "fraktal/tief/Referenzbahn.h"

#include "fraktal/Zeichenwerk.h"

#include <algorithm>
#include <cmath>

namespace fraktal::tief {

namespace {

// Z := Z^D - C in MPFR, by D - 1 complex products.
class Mpfrschritt {
public:
    Mpfrschritt(long bits, int grad) : grad_(grad)
    {
        mpfr_inits2(bits, re_, im_, a_, b_, t_, nullptr);
    }
    ~Mpfrschritt() { mpfr_clears(re_, im_, a_, b_, t_, nullptr); }
    Mpfrschritt(const Mpfrschritt&) = delete;
    Mpfrschritt& operator=(const Mpfrschritt&) = delete;

    void Schritt(mpfr_ptr x, mpfr_ptr y, mpfr_srcptr cRe, mpfr_srcptr cIm)
    {
        mpfr_set(re_, x, MPFR_RNDN);
        mpfr_set(im_, y, MPFR_RNDN);
        for (int k = 1; k < grad_; ++k) {
            // (re + i im)(x + i y)
            mpfr_mul(a_, re_, x, MPFR_RNDN);
            mpfr_mul(t_, im_, y, MPFR_RNDN);
            mpfr_sub(a_, a_, t_, MPFR_RNDN);
            mpfr_mul(b_, re_, y, MPFR_RNDN);
            mpfr_mul(t_, im_, x, MPFR_RNDN);
            mpfr_add(im_, b_, t_, MPFR_RNDN);
            mpfr_swap(re_, a_);
        }
        mpfr_sub(x, re_, cRe, MPFR_RNDN);
        mpfr_sub(y, im_, cIm, MPFR_RNDN);
    }

private:
    int grad_;
    mpfr_t re_, im_, a_, b_, t_;
};

// An MPFR complex product errs by at most 3u |z||w| (u = 2^-P, each part
// 2.0001 u |z||w| by Cauchy-Schwarz), D - 1 of them by 3.001 (D - 1) u |Z|^D,
// and subtracting C adds 1,5 u (|Z|^D + |C|): together at most
// 8 D u (B^D + |C|), B >= |Zp_n| for every step n taken.
template <typename T>
void SetzeEta(Referenzbahn<T>& bahn)
{
    using std::fabs;
    const T bb = bahn.groesste * (1 + 0x1p-60L);
    T potenz = 1;
    for (int k = 0; k < bahn.grad; ++k)
        potenz = potenz * bb;
    const T c = (fabs(Skalar<T>::AusMpfr(bahn.cRe.Roh(), MPFR_RNDN))
                 + fabs(Skalar<T>::AusMpfr(bahn.cIm.Roh(), MPFR_RNDN)))
        * (1 + 0x1p-60L);
    // In MPFR, rounded up into T: 2^-P may lie below the extended range.
    Tiefzahl eta(64);
    Skalar<T>::InMpfr(static_cast<long double>(8 * bahn.grad) * (potenz + c + 1) * (1 + 0x1p-60L),
                      eta.Roh());
    mpfr_div_2si(eta.Roh(), eta.Roh(), bahn.bits, MPFR_RNDU);
    bahn.eta = Skalar<T>::AusMpfr(eta.Roh(), MPFR_RNDU);
}

// The steps from bahn's last state on until the orbit is as long as
// itermax asks, or escapes.
template <typename T>
void SetzeFort(Referenzbahn<T>& bahn, std::int32_t itermax, const std::stop_token& stop)
{
    using std::fabs;
    const std::size_t laenge = Sollaenge(itermax);
    Mpfrschritt schritt(bahn.bits, bahn.grad);
    // B: max |Zp_n| over the steps taken; |Zp_n| <= (|x_n| + |y_n|)(1 + 2^-63).
    T b = bahn.groesste;
    for (std::size_t n = bahn.Laenge(); n < laenge && !bahn.entkommen; ++n) {
        if (n % 1024 == 0 && stop.stop_requested())
            throw Zeichenabbruch{};
        b = std::max(b, fabs(bahn.x.back()) + fabs(bahn.y.back()));
        schritt.Schritt(bahn.zRe.Roh(), bahn.zIm.Roh(), bahn.cRe.Roh(), bahn.cIm.Roh());
        bahn.x.push_back(Skalar<T>::AusMpfr(bahn.zRe.Roh(), MPFR_RNDN));
        bahn.y.push_back(Skalar<T>::AusMpfr(bahn.zIm.Roh(), MPFR_RNDN));
        const T xe = bahn.x.back();
        const T ye = bahn.y.back();
        bahn.entkommen = xe * xe + ye * ye > 10;
    }
    bahn.groesste = b;
    SetzeEta(bahn);
}

// Room for the orbit's values: all of them where that is little, else
// twice the vorhanden ones so far, so that a long orbit holds at most
// twice its values.
template <typename T>
void Reserviere(Referenzbahn<T>& bahn, std::int32_t itermax, std::size_t vorhanden)
{
    const std::size_t platz = std::min(Sollaenge(itermax) + 1,
                                       std::max<std::size_t>(vorhanden * 2, std::size_t{1} << 16));
    bahn.x.reserve(platz);
    bahn.y.reserve(platz);
}

} // namespace

std::size_t Sollaenge(std::int32_t itermax)
{
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(itermax, 0)), Hoechstlaenge);
}

template <typename T>
Referenzbahn<T> BerechneReferenz(const Tiefzahl& cRe, const Tiefzahl& cIm, int grad,
                                 std::int32_t itermax, std::stop_token stop, long bits)
{
    if (bits == 0)
        bits = std::max(cRe.Bits(), cIm.Bits());
    Referenzbahn<T> bahn;
    bahn.cRe = cRe;
    bahn.cIm = cIm;
    bahn.grad = grad;
    bahn.bits = bits;
    bahn.zRe = Tiefzahl(bits);
    bahn.zIm = Tiefzahl(bits);
    Reserviere(bahn, itermax, 0);
    bahn.x.push_back(0);
    bahn.y.push_back(0);
    SetzeFort(bahn, itermax, stop);
    return bahn;
}

template <typename T>
Referenzbahn<T> VerlaengereReferenz(const Referenzbahn<T>& alt, std::int32_t itermax,
                                    std::stop_token stop)
{
    Referenzbahn<T> bahn;
    Reserviere(bahn, itermax, alt.x.size());
    for (std::size_t n = 0; n < alt.x.size(); ++n) {
        bahn.x.push_back(alt.x[n]);
        bahn.y.push_back(alt.y[n]);
    }
    bahn.rundung = alt.rundung;
    bahn.cRe = alt.cRe;
    bahn.cIm = alt.cIm;
    bahn.grad = alt.grad;
    bahn.bits = alt.bits;
    bahn.zRe = alt.zRe;
    bahn.zIm = alt.zIm;
    bahn.groesste = alt.groesste;
    bahn.entkommen = alt.entkommen;
    SetzeFort(bahn, itermax, stop);
    return bahn;
}

template Referenzbahn<long double> BerechneReferenz<long double>(const Tiefzahl&, const Tiefzahl&,
                                                                 int, std::int32_t, std::stop_token,
                                                                 long);
template Referenzbahn<Weitzahl> BerechneReferenz<Weitzahl>(const Tiefzahl&, const Tiefzahl&, int,
                                                           std::int32_t, std::stop_token, long);
template Referenzbahn<long double> VerlaengereReferenz<long double>(
    const Referenzbahn<long double>&, std::int32_t, std::stop_token);
template Referenzbahn<Weitzahl> VerlaengereReferenz<Weitzahl>(const Referenzbahn<Weitzahl>&,
                                                              std::int32_t, std::stop_token);

} // namespace fraktal::tief
