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

} // namespace

template <typename T>
Referenzbahn<T> BerechneReferenz(const Tiefzahl& cRe, const Tiefzahl& cIm, int grad,
                                 std::int32_t itermax, std::stop_token stop, long bits)
{
    using std::fabs;
    if (bits == 0)
        bits = std::max(cRe.Bits(), cIm.Bits());
    const std::size_t laenge =
        std::min<std::size_t>(static_cast<std::size_t>(itermax), Hoechstlaenge);
    Referenzbahn<T> bahn;
    bahn.x.reserve(std::min<std::size_t>(laenge + 1, 1 << 16));
    bahn.y.reserve(std::min<std::size_t>(laenge + 1, 1 << 16));
    bahn.x.push_back(0);
    bahn.y.push_back(0);
    Tiefzahl x(bits);
    Tiefzahl y(bits);
    Mpfrschritt schritt(bits, grad);
    // B: max |Zp_n| over the steps taken; |Zp_n| <= (|x_n| + |y_n|)(1 + 2^-63).
    T b = 0;
    for (std::size_t n = 0; n < laenge; ++n) {
        if (n % 1024 == 0 && stop.stop_requested())
            throw Zeichenabbruch{};
        const T xn = bahn.x.back();
        const T yn = bahn.y.back();
        b = std::max(b, fabs(xn) + fabs(yn));
        schritt.Schritt(x.Roh(), y.Roh(), cRe.Roh(), cIm.Roh());
        bahn.x.push_back(Skalar<T>::AusMpfr(x.Roh(), MPFR_RNDN));
        bahn.y.push_back(Skalar<T>::AusMpfr(y.Roh(), MPFR_RNDN));
        const T xe = bahn.x.back();
        const T ye = bahn.y.back();
        if (xe * xe + ye * ye > 10)
            break;
    }
    // An MPFR complex product errs by at most 3u |z||w| (u = 2^-P, each part
    // 2.0001 u |z||w| by Cauchy-Schwarz), D - 1 of them by 3.001 (D - 1) u |Z|^D,
    // and subtracting C adds 1,5 u (|Z|^D + |C|): together at most
    // 8 D u (B^D + |C|).
    const T bb = b * (1 + 0x1p-60L);
    T potenz = 1;
    for (int k = 0; k < grad; ++k)
        potenz = potenz * bb;
    const T c = (fabs(Skalar<T>::AusMpfr(cRe.Roh(), MPFR_RNDN))
                 + fabs(Skalar<T>::AusMpfr(cIm.Roh(), MPFR_RNDN)))
        * (1 + 0x1p-60L);
    // In MPFR, rounded up into T: 2^-P may lie below the extended range.
    Tiefzahl eta(64);
    Skalar<T>::InMpfr(static_cast<long double>(8 * grad) * (potenz + c + 1) * (1 + 0x1p-60L),
                      eta.Roh());
    mpfr_div_2si(eta.Roh(), eta.Roh(), bits, MPFR_RNDU);
    bahn.eta = Skalar<T>::AusMpfr(eta.Roh(), MPFR_RNDU);
    return bahn;
}

template Referenzbahn<long double> BerechneReferenz<long double>(const Tiefzahl&, const Tiefzahl&,
                                                                 int, std::int32_t, std::stop_token,
                                                                 long);
template Referenzbahn<Weitzahl> BerechneReferenz<Weitzahl>(const Tiefzahl&, const Tiefzahl&, int,
                                                           std::int32_t, std::stop_token, long);

} // namespace fraktal::tief
