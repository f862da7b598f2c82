// The running bound of the perturbation loop against the exact orbit: at
// every step of every pixel, |z~_n - z_n| <= F_n, with z_n iterated in MPFR
// at four times the view's precision from the pixel's exact point. And the
// bound is not loose for nothing: with any one of its error terms left out,
// or all of them made 16 times smaller, some step breaks it.

#include "fraktal/Tiefzeichnen.h"
#include "fraktal/tief/Tiefpunkt.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fraktal::Funktionstyp;
using fraktal::tief::Fehlermodell;

// z_1 .. z_itermax of one point, z -> z^D - c, at bits.
class GenaueBahn {
public:
    GenaueBahn(const fraktal::Grenztexte& g, int W, int H, int i, int r, int grad, int schritte, long bits)
    {
        mpfr_inits2(bits, cre_, cim_, x_, y_, a_, b_, t_, nullptr);
        Gitter(cre_, g.links, g.rechts, i, W, bits);
        Gitter(cim_, g.unten, g.oben, H - r, H, bits);
        mpfr_set_zero(x_, 1);
        mpfr_set_zero(y_, 1);
        for (int n = 0; n < schritte; ++n) {
            Schritt(grad);
            bahn_.emplace_back(bits);
            mpfr_set(bahn_.back().x, x_, MPFR_RNDN);
            mpfr_set(bahn_.back().y, y_, MPFR_RNDN);
            if (mpfr_cmpabs_ui(x_, 4) > 0 || mpfr_cmpabs_ui(y_, 4) > 0)
                break;
        }
    }
    ~GenaueBahn() { mpfr_clears(cre_, cim_, x_, y_, a_, b_, t_, nullptr); }
    GenaueBahn(const GenaueBahn&) = delete;
    GenaueBahn& operator=(const GenaueBahn&) = delete;

    std::size_t Laenge() const { return bahn_.size(); }

    // |z~ - z_n| > f, the modulus of the difference?
    bool Verletzt(int n, long double re, long double im, long double f)
    {
        const Punkt& z = bahn_[static_cast<std::size_t>(n - 1)];
        mpfr_set_ld(a_, re, MPFR_RNDN);
        mpfr_sub(a_, a_, z.x, MPFR_RNDN);
        mpfr_mul(a_, a_, a_, MPFR_RNDN);
        mpfr_set_ld(b_, im, MPFR_RNDN);
        mpfr_sub(b_, b_, z.y, MPFR_RNDN);
        mpfr_mul(b_, b_, b_, MPFR_RNDN);
        mpfr_add(a_, a_, b_, MPFR_RNDN);
        mpfr_sqrt(a_, a_, MPFR_RNDN);
        return mpfr_cmp_ld(a_, f) > 0;
    }

private:
    struct Punkt {
        explicit Punkt(long bits) { mpfr_inits2(bits, x, y, nullptr); }
        ~Punkt() { mpfr_clears(x, y, nullptr); }
        Punkt(Punkt&& p) noexcept
        {
            mpfr_inits2(mpfr_get_prec(p.x), x, y, nullptr);
            mpfr_swap(x, p.x);
            mpfr_swap(y, p.y);
        }
        Punkt(const Punkt&) = delete;
        Punkt& operator=(const Punkt&) = delete;
        mpfr_t x, y;
    };

    static void Gitter(mpfr_ptr ziel, const std::string& a, const std::string& b, long k, long n, long bits)
    {
        mpfr_t ma, mb;
        mpfr_inits2(bits, ma, mb, nullptr);
        mpfr_set_str(ma, a.c_str(), 10, MPFR_RNDN);
        mpfr_set_str(mb, b.c_str(), 10, MPFR_RNDN);
        mpfr_sub(mb, mb, ma, MPFR_RNDN);
        mpfr_mul_si(mb, mb, k, MPFR_RNDN);
        mpfr_div_si(mb, mb, n, MPFR_RNDN);
        mpfr_add(ziel, ma, mb, MPFR_RNDN);
        mpfr_clears(ma, mb, nullptr);
    }

    void Schritt(int grad)
    {
        mpfr_set(a_, x_, MPFR_RNDN);
        mpfr_set(b_, y_, MPFR_RNDN);
        for (int k = 1; k < grad; ++k) {
            mpfr_mul(t_, a_, x_, MPFR_RNDN);
            mpfr_fms(t_, b_, y_, t_, MPFR_RNDN); // b y - a x
            mpfr_neg(t_, t_, MPFR_RNDN);
            mpfr_mul(b_, b_, x_, MPFR_RNDN);
            mpfr_fma(b_, a_, y_, b_, MPFR_RNDN);
            mpfr_swap(a_, t_);
        }
        mpfr_sub(x_, a_, cre_, MPFR_RNDN);
        mpfr_sub(y_, b_, cim_, MPFR_RNDN);
    }

    mpfr_t cre_, cim_, x_, y_, a_, b_, t_;
    std::vector<Punkt> bahn_;
};

struct Schrankenfall {
    const char* name;
    Funktionstyp typ;
    fraktal::Grenztexte grenzen;
    std::int32_t itermax;
};

void PrintTo(const Schrankenfall& f, std::ostream* os) { *os << f.name; }

constexpr int W = 16;
constexpr int H = 12;

// The steps of all pixels of the view at which |z~_n - z_n| > F_n.
int Verletzungen(const Schrankenfall& f, const Fehlermodell& modell)
{
    fraktal::Tiefzeichner zeichner(f.grenzen, f.typ, f.itermax, W, H);
    const int grad = static_cast<int>(f.typ) + 1;
    int verletzt = 0;
    for (int r = 0; r < H; ++r) {
        for (int i = 0; i < W; ++i) {
            GenaueBahn bahn(f.grenzen, W, H, i, r, grad, f.itermax, zeichner.Ansicht().Bits() * 4);
            const auto pruefe = [&](std::int32_t n, const fraktal::tief::Komplex& z, long double fehler) {
                if (static_cast<std::size_t>(n) <= bahn.Laenge() && bahn.Verletzt(n, z.re, z.im, fehler))
                    ++verletzt;
            };
            const fraktal::tief::Versatz v = zeichner.Pixelversatz(i, r);
            switch (grad) {
            case 2:
                fraktal::tief::ZaehlePunkt<2>(zeichner.Referenz(), v, f.itermax, modell, pruefe);
                break;
            case 3:
                fraktal::tief::ZaehlePunkt<3>(zeichner.Referenz(), v, f.itermax, modell, pruefe);
                break;
            default:
                fraktal::tief::ZaehlePunkt<4>(zeichner.Referenz(), v, f.itermax, modell, pruefe);
            }
        }
    }
    return verletzt;
}

class Schranke : public testing::TestWithParam<Schrankenfall> { };

TEST_P(Schranke, HoldsAtEveryStep) { EXPECT_EQ(Verletzungen(GetParam(), fraktal::tief::VollesFehlermodell), 0); }

struct Schwaechung {
    const char* name;
    Fehlermodell modell;
};

TEST_P(Schranke, EachWeakenedFormIsBroken)
{
    const Schwaechung schwaechungen[] = {
        {"ohne Rundung", {0, 1, 1}},
        {"ohne Referenzfehler", {1, 0, 1}},
        {"ohne Versatzfehler", {1, 1, 0}},
        {"alles durch 16", {1.0L / 16, 1.0L / 16, 1.0L / 16}},
    };
    for (const Schwaechung& s : schwaechungen)
        EXPECT_GT(Verletzungen(GetParam(), s.modell), 0) << s.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, Schranke,
    testing::Values(
        Schrankenfall{"z2_1e30_Spirale",
                      Funktionstyp::Grad2,
                      {"-0.5e-30", "0.5e-30", "-1.000000000000000000000000000000375",
                       "-0.999999999999999999999999999999625"},
                      200},
        Schrankenfall{"z3_1e25",
                      Funktionstyp::Grad3,
                      {"0.3849001794597505", "0.38490017945975050000000001", "0.2", "0.2000000000000000000000000075"},
                      200},
        Schrankenfall{"z4_1e40_Spitze",
                      Funktionstyp::Grad4,
                      {"1.259921049894873164767210607278228350570200", "1.259921049894873164767210607278228350580200",
                       "-0.0000000000000000000000000000000000000000375", "0.0000000000000000000000000000000000000000375"},
                      200}),
    [](const testing::TestParamInfo<Schrankenfall>& info) { return std::string(info.param.name); });

} // namespace
