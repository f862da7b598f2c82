/*
 * Computes a reference for the escape-time iteration with MPFR at 64 bits. Each operation is
 * rounded to nearest and then subnormalized within the x87 exponent range. Iteriere sets that
 * range through an X87Bereich, chooses either a term formula or the exponential step, and after
 * each step swaps the new z in, forms |z|^2 and hands the state to a visitor. Iteration,
 * IterationMitAbstand and Bahn differ only in that visitor. Exp, Sin and Cos apply the same range
 * and rounding to one function call.
 */
#include "Orakel.h"

#include <mpfr.h>

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string_view>

namespace orakel {

namespace {

// The precision matches the 64-bit significand of the x87 extended format.
constexpr mpfr_prec_t Bits = 64;
// MPFR writes numbers as m * 2^e with 1/2 <= m < 1. The largest x87 value
// is just below 2^16384, the smallest denormal 2^-16445 = 1/2 * 2^-16444.
constexpr mpfr_exp_t EminX87 = -16444;
constexpr mpfr_exp_t EmaxX87 = 16384;

// Sets the x87 exponent range for its lifetime.
class X87Bereich {
public:
    // Saves MPFR's global exponent range before changing it, so the destructor can restore exactly
    // what was there. A nonzero return means MPFR cannot represent that range.
    X87Bereich() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        if (mpfr_set_emin(EminX87) != 0 || mpfr_set_emax(EmaxX87) != 0)
            throw std::runtime_error("MPFR rejects the x87 exponent range");
    }
    ~X87Bereich()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    // Copying is deleted because a copy would restore the saved range a second time when it is
    // destroyed.
    X87Bereich(const X87Bereich&) = delete;
    X87Bereich& operator=(const X87Bereich&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

class Zahl {
public:
    Zahl()
    {
        // mpfr_init2 leaves the value NaN; setting it to +0 makes the x and y of a fresh Zustand
        // the orbit's start z = 0.
        mpfr_init2(z_, Bits);
        mpfr_set_zero(z_, 1);
    }
    ~Zahl() { mpfr_clear(z_); }
    // Copying is deleted because a copied mpfr_t would share its limbs with the original and be
    // cleared twice.
    Zahl(const Zahl&) = delete;
    Zahl& operator=(const Zahl&) = delete;

    mpfr_ptr get() { return z_; }
    mpfr_srcptr get() const { return z_; }

private:
    mpfr_t z_;
};

// Brings the result of one rounded operation into the denormal range as the
// processor would round it.
void Runde(mpfr_ptr r, int ternaer) { mpfr_subnormalize(r, ternaer, MPFR_RNDN); }

// Each helper passes the ternary value of the rounded operation to mpfr_subnormalize, so results
// in the denormal range are rounded as on the hardware, not to a full 64 bits.
void Mal(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { Runde(r, mpfr_mul(r, a, b, MPFR_RNDN)); }
void MalGanz(mpfr_ptr r, mpfr_srcptr a, unsigned long k)
{
    Runde(r, mpfr_mul_ui(r, a, k, MPFR_RNDN));
}
void Plus(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { Runde(r, mpfr_add(r, a, b, MPFR_RNDN)); }
void Minus(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { Runde(r, mpfr_sub(r, a, b, MPFR_RNDN)); }

// One term of a step formula: sign, small integer factor (1 if none) and
// the variables multiplied left to right; the factor multiplies the first.
struct Term {
    int vorzeichen;
    unsigned long faktor;
    std::string_view variablen;
};

struct Formel {
    std::span<const Term> real;
    std::span<const Term> imag;
};

// The step formulas, term by term as written: x' = ... - cRe, y' = ... - cIm.
constexpr std::array<Term, 2> Grad2Re{{{+1, 1, "xx"}, {-1, 1, "yy"}}};
// Terms are kept as written, so the rounding of each product and sum follows the written formula.
// Grad2Im adds xy twice instead of multiplying by 2.
constexpr std::array<Term, 2> Grad2Im{{{+1, 1, "xy"}, {+1, 1, "xy"}}};
constexpr std::array<Term, 2> Grad3Re{{{+1, 1, "xxx"}, {-1, 3, "xyy"}}};
constexpr std::array<Term, 2> Grad3Im{{{+1, 3, "xxy"}, {-1, 1, "yyy"}}};
constexpr std::array<Term, 3> Grad4Re{{{+1, 1, "xxxx"}, {-1, 6, "xxyy"}, {+1, 1, "yyyy"}}};
// The letter order sets the multiplication order: yyyx rounds as ((y*y)*y)*x, which can differ
// from x*y*y*y.
constexpr std::array<Term, 2> Grad4Im{{{+1, 4, "xxxy"}, {-1, 4, "yyyx"}}};
constexpr std::array<Term, 3> Grad5Re{{{+1, 1, "xxxxx"}, {-1, 10, "xxxyy"}, {+1, 5, "xyyyy"}}};
constexpr std::array<Term, 3> Grad5Im{{{+1, 5, "xxxxy"}, {-1, 10, "xxyyy"}, {+1, 1, "yyyyy"}}};
constexpr std::array<Term, 4> Grad6Re{
    {{+1, 1, "xxxxxx"}, {-1, 15, "xxxxyy"}, {+1, 15, "xxyyyy"}, {-1, 1, "yyyyyy"}}};
constexpr std::array<Term, 3> Grad6Im{{{+1, 6, "xxxxxy"}, {-1, 20, "xxxyyy"}, {+1, 6, "xyyyyy"}}};

// Types 1 to 5 select z^2 to z^6. Type 6 never reaches this function because Iteriere handles it
// separately, and any other type throws invalid_argument.
Formel FormelFuer(int typ)
{
    switch (typ) {
    case 1:
        return {Grad2Re, Grad2Im};
    case 2:
        return {Grad3Re, Grad3Im};
    case 3:
        return {Grad4Re, Grad4Im};
    case 4:
        return {Grad5Re, Grad5Im};
    case 5:
        return {Grad6Re, Grad6Im};
    default:
        throw std::invalid_argument("no power formula for this type");
    }
}

// For factor 1 the first variable is copied, which is exact at equal precision; otherwise it is
// multiplied by the factor first. For example, {-1, 3, "xyy"} computes ((3x)*y)*y, and Summe
// applies the sign.
void Produkt(mpfr_ptr r, const Term& t, mpfr_srcptr x, mpfr_srcptr y)
{
    auto variable = [&](char v) { return v == 'x' ? x : y; };
    if (t.faktor == 1)
        mpfr_set(r, variable(t.variablen[0]), MPFR_RNDN);
    else
        MalGanz(r, variable(t.variablen[0]), t.faktor);
    for (std::size_t i = 1; i < t.variablen.size(); ++i)
        Mal(r, r, variable(t.variablen[i]));
}

// Sum of the terms left to right, then minus c.
void Summe(mpfr_ptr r, std::span<const Term> terme, mpfr_srcptr x, mpfr_srcptr y, mpfr_srcptr c,
           mpfr_ptr hilf)
{
    // Negating the first term is exact. Later negative terms are subtracted rather than negated
    // and added, which gives the same rounded result.
    Produkt(r, terme[0], x, y);
    if (terme[0].vorzeichen < 0)
        mpfr_neg(r, r, MPFR_RNDN);
    for (std::size_t i = 1; i < terme.size(); ++i) {
        Produkt(hilf, terme[i], x, y);
        if (terme[i].vorzeichen < 0)
            Minus(r, r, hilf);
        else
            Plus(r, r, hilf);
    }
    Minus(r, r, c);
}

// hilf holds one term at a time in Summe and, together with hilf2, the two squares of |z|^2.
struct Zustand {
    Zahl x, y, neuX, neuY, cRe, cIm, hilf, hilf2, betrag;
};

void PotenzSchritt(Zustand& s, const Formel& f)
{
    // Both sums write to neuX and neuY, so the imaginary part still reads the old x. Writing into
    // x directly would feed the new real part into the imaginary formula.
    Summe(s.neuX.get(), f.real, s.x.get(), s.y.get(), s.cRe.get(), s.hilf.get());
    Summe(s.neuY.get(), f.imag, s.x.get(), s.y.get(), s.cIm.get(), s.hilf.get());
}

void ExponentialSchritt(Zustand& s)
{
    // These are fresh per step. Sine and cosine are computed separately so that each gets its own
    // ternary value.
    Zahl ex, sinus, kosinus;
    Runde(ex.get(), mpfr_exp(ex.get(), s.x.get(), MPFR_RNDN));
    // sin_cos returns both ternary values packed; round each separately.
    Runde(sinus.get(), mpfr_sin(sinus.get(), s.y.get(), MPFR_RNDN));
    Runde(kosinus.get(), mpfr_cos(kosinus.get(), s.y.get(), MPFR_RNDN));
    Mal(s.neuX.get(), ex.get(), kosinus.get());
    Minus(s.neuX.get(), s.neuX.get(), s.cRe.get());
    Mal(s.neuY.get(), ex.get(), sinus.get());
    Minus(s.neuY.get(), s.neuY.get(), s.cIm.get());
}

// |z|^2 as x*x + y*y, each operation rounded.
void Betragsquadrat(Zustand& s)
{
    Mal(s.hilf.get(), s.x.get(), s.x.get());
    Mal(s.hilf2.get(), s.y.get(), s.y.get());
    Plus(s.betrag.get(), s.hilf.get(), s.hilf2.get());
}

} // namespace

namespace {

// Runs the orbit and hands z and |z|^2 to besuche after every step.
template <typename Besucher>
Ergebnis Iteriere(std::int32_t itermax, int typ, long double cRe, long double cIm, Besucher besuche)
{
    const X87Bereich bereich;
    const bool exponential = typ == 6;
    // The exponential step takes no formula, so an empty Formel stands in and FormelFuer never
    // sees type 6.
    const Formel formel = exponential ? Formel{} : FormelFuer(typ);
    const unsigned long schranke = exponential ? 200 : 10;

    Zustand s;
    mpfr_set_ld(s.cRe.get(), cRe, MPFR_RNDN);
    mpfr_set_ld(s.cIm.get(), cIm, MPFR_RNDN);
    // n counts completed steps. The visitor runs before the exit test, so it sees the last step
    // too.
    std::int32_t n = 0;
    for (;;) {
        ++n;
        if (exponential)
            ExponentialSchritt(s);
        else
            PotenzSchritt(s, formel);
        // Swapping avoids a copy; the old values land in neuX and neuY and are overwritten in the
        // next step.
        mpfr_swap(s.x.get(), s.neuX.get());
        mpfr_swap(s.y.get(), s.neuY.get());
        Betragsquadrat(s);
        besuche(s);
        // Escape needs |z|^2 strictly above the bound. Reaching itermax ends the loop as captured,
        // even if that step escaped: with itermax 3 and an escape in step 3 the result is {3,
        // true}.
        if (mpfr_cmp_ui(s.betrag.get(), schranke) > 0 || n == itermax)
            break;
    }
    return {n, n == itermax};
}

} // namespace

ErgebnisMitAbstand IterationMitAbstand(std::int32_t itermax, int typ, long double cRe,
                                       long double cIm)
{
    // The distance uses the same bound as the loop, 200 for type 6 and 10 otherwise. For example,
    // |z|^2 = 229.6 gives |229.6 - 200| / 200 = 0.148.
    const double schranke = typ == 6 ? 200 : 10;
    // Starts at infinity so that the first step always sets it. A |z|^2 too large for double
    // becomes infinity and leaves the minimum unchanged.
    double abstand = INFINITY;
    const Ergebnis e = Iteriere(itermax, typ, cRe, cIm, [&](const Zustand& s) {
        const double b = mpfr_get_d(s.betrag.get(), MPFR_RNDN);
        abstand = std::fmin(abstand, std::fabs(b - schranke) / schranke);
    });
    return {e, abstand};
}

std::vector<Wert> Bahn(std::int32_t itermax, int typ, long double cRe, long double cIm)
{
    std::vector<Wert> bahn;
    Iteriere(itermax, typ, cRe, cIm, [&](const Zustand& s) {
        // Records z after every step, including the step that ends the loop.
        bahn.push_back({mpfr_get_ld(s.x.get(), MPFR_RNDN), mpfr_get_ld(s.y.get(), MPFR_RNDN)});
    });
    return bahn;
}

Ergebnis Iteration(std::int32_t itermax, int typ, long double cRe, long double cIm)
{
    return Iteriere(itermax, typ, cRe, cIm, [](const Zustand&) {});
}

namespace {

// Converts the argument, applies one MPFR function with round to nearest, subnormalizes the result
// and converts it back, all inside the x87 exponent range.
template <typename Funktion>
long double Gerundet(long double a, Funktion f)
{
    const X87Bereich bereich;
    Zahl arg, r;
    mpfr_set_ld(arg.get(), a, MPFR_RNDN);
    Runde(r.get(), f(r.get(), arg.get(), MPFR_RNDN));
    return mpfr_get_ld(r.get(), MPFR_RNDN);
}

} // namespace

long double Exp(long double x) { return Gerundet(x, mpfr_exp); }
long double Sin(long double y) { return Gerundet(y, mpfr_sin); }
long double Cos(long double y) { return Gerundet(y, mpfr_cos); }

} // namespace orakel
