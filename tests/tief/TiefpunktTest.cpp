// The running bound of the perturbation loop against the exact orbit: at
// every step of every pixel, |z~_n - z_n| <= F_n, with z_n iterated in MPFR
// at four times the view's precision from the pixel's exact point. The
// bound is about a thousand times the error that rounding to nearest
// actually makes, so to show that each of its terms is needed, the inputs
// are made coarser than usual, each with its claim widened to match: then
// that error source dominates, and the bound without its term breaks. The
// rounding term is checked on its own, against the worst case of many
// random steps. All of it for views within the extended range (long double
// differences) and for views past it (Weitzahl).

#include "fraktal/tief/Tiefpunkt.h"
#include "fraktal/Referenzvorrat.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzeichnen.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Skalar.h"
#include "fraktal/tief/Sprungtabelle.h"
#include "fraktal/tief/Weitzahl.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using fraktal::Funktionstyp;
using fraktal::tief::Fehlermodell;
using fraktal::tief::Skalar;
using fraktal::tief::Weitzahl;

// z := z * x in MPFR, each part one correctly rounded fused operation;
// t is scratch.
void MalKomplex(mpfr_ptr zr, mpfr_ptr zi, mpfr_srcptr xr, mpfr_srcptr xi, mpfr_ptr t)
{
    mpfr_mul(t, zr, xr, MPFR_RNDN);
    mpfr_fms(t, zi, xi, t, MPFR_RNDN); // zi xi - zr xr
    mpfr_neg(t, t, MPFR_RNDN);
    mpfr_mul(zi, zi, xr, MPFR_RNDN);
    mpfr_fma(zi, zr, xi, zi, MPFR_RNDN);
    mpfr_swap(zr, t);
}

// z_1 .. z_itermax of one point, z -> z^D - c, at bits.
class GenaueBahn {
public:
    GenaueBahn(const fraktal::Grenztexte& g, int W, int H, int i, int r, int grad, int schritte,
               long bits)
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
    template <typename T>
    bool Verletzt(int n, const T& re, const T& im, const T& f)
    {
        const Punkt& z = bahn_[static_cast<std::size_t>(n - 1)];
        Skalar<T>::InMpfr(re, a_);
        mpfr_sub(a_, a_, z.x, MPFR_RNDN);
        mpfr_mul(a_, a_, a_, MPFR_RNDN);
        Skalar<T>::InMpfr(im, b_);
        mpfr_sub(b_, b_, z.y, MPFR_RNDN);
        mpfr_mul(b_, b_, b_, MPFR_RNDN);
        mpfr_add(a_, a_, b_, MPFR_RNDN);
        mpfr_sqrt(a_, a_, MPFR_RNDN);
        Skalar<T>::InMpfr(f, b_);
        return mpfr_cmp(a_, b_) > 0;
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

    static void Gitter(mpfr_ptr ziel, const std::string& a, const std::string& b, long k, long n,
                       long bits)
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
        for (int k = 1; k < grad; ++k)
            MalKomplex(a_, b_, x_, y_, t_);
        mpfr_sub(x_, a_, cre_, MPFR_RNDN);
        mpfr_sub(y_, b_, cim_, MPFR_RNDN);
    }

    mpfr_t cre_, cim_, x_, y_, a_, b_, t_;
    std::vector<Punkt> bahn_;
};

struct Schrankenansicht {
    const char* name;
    Funktionstyp typ;
    fraktal::Grenztexte grenzen;
    std::int32_t itermax;
    bool weit = false; // past the extended range: the differences are Weitzahlen
    int W = 16;
    int H = 12;
    long genauigkeit = 4; // the exact orbit at this many times the view's precision
    // The reference point, as a kept orbit of another view has it; none:
    // the view's centre.
    const char* bezugRe = nullptr;
    const char* bezugIm = nullptr;
};

void PrintTo(const Schrankenansicht& f, std::ostream* os) { *os << f.name; }

// How the inputs of the loop are made coarser, and the claim widened.
enum class Vergroeberung {
    Keine,
    Versatz, // dc~ off by 2^-40 |dc| in each part
    // The same, but claimed as 2^-40 |c - centre|, as if the reference
    // were the view's centre.
    VersatzVonDerMitte,
    Referenzrundung,  // the reference's values rounded to 40 bits
    Referenzschritte, // the reference's MPFR steps at 72 bits only
};

// x rounded to a 40-bit significand.
long double Auf40Bit(long double x)
{
    int e = 0;
    const long double m = std::frexp(x, &e);
    return std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
}

Weitzahl Auf40Bit(const Weitzahl& x)
{
    return Weitzahl::AusTeilen(Auf40Bit(x.Signifikand()), x.Exponent());
}

void Runde40(std::vector<long double>& werte)
{
    for (long double& x : werte)
        x = Auf40Bit(x);
}

void Runde40(fraktal::tief::Weitwerte& werte)
{
    for (std::size_t n = 0; n < werte.size(); ++n)
        werte.Setze(n, Auf40Bit(werte[n]));
}

template <typename T>
fraktal::tief::Referenzbahn<T> Referenz(const fraktal::Tiefzeichner& z, const Schrankenansicht& f,
                                        Vergroeberung v)
{
    fraktal::tief::Referenzbahn<T> ref = z.Referenz<T>();
    if (v == Vergroeberung::Referenzrundung) {
        Runde40(ref.x);
        Runde40(ref.y);
        ref.rundung = 0x1p-39L;
    } else if (v == Vergroeberung::Referenzschritte) {
        ref = fraktal::tief::BerechneReferenz<T>(ref.cRe, ref.cIm, static_cast<int>(f.typ) + 1,
                                                 f.itermax, {}, 72);
    }
    return ref;
}

template <typename T>
fraktal::tief::Versatz<T> Versatz(const fraktal::Tiefzeichner& z, int i, int r, Vergroeberung v)
{
    using std::fabs;
    fraktal::tief::Versatz<T> versatz = z.Pixelversatz<T>(i, r);
    if (v == Vergroeberung::Versatz || v == Vergroeberung::VersatzVonDerMitte) {
        const T re = versatz.dc.re * 0x1p-40L;
        const T im = versatz.dc.im * 0x1p-40L;
        versatz.dc.re += re;
        versatz.dc.im = versatz.dc.im - im;
        T anspruch = fabs(re) + fabs(im);
        if (v == Vergroeberung::VersatzVonDerMitte) {
            const fraktal::Tiefansicht& a = z.Ansicht();
            const auto gerundet = [](const fraktal::Tiefzahl& x) {
                return fraktal::tief::Skalar<T>::AusMpfr(x.Roh(), MPFR_RNDN);
            };
            anspruch = (fabs(gerundet(a.Spalte(i) - a.MitteRe()))
                        + fabs(gerundet(a.Zeile(r) - a.MitteIm())))
                * 0x1p-40L;
        }
        versatz.fehler += anspruch * (1 + 0x1p-50L);
    }
    return versatz;
}

// Skips over blocks of the table made with this share (0: none), and
// which of its terms are kept.
struct Spruenge {
    long double genauigkeit = 0;
    fraktal::tief::Sprungmodell modell{};
};

// The steps of all pixels of the view at which |z~_n - z_n| > F_n, with
// differences in T.
template <typename T>
int Verletzungen(const fraktal::Tiefzeichner& zeichner, const Schrankenansicht& f,
                 const Fehlermodell& modell, Vergroeberung v, const Spruenge& spruenge)
{
    const int W = f.W;
    const int H = f.H;
    const fraktal::tief::Referenzbahn<T> ref = Referenz<T>(zeichner, f, v);
    const int grad = static_cast<int>(f.typ) + 1;
    std::optional<fraktal::tief::Sprungtabelle<T>> tabelle;
    if (spruenge.genauigkeit > 0)
        tabelle.emplace(ref, grad, zeichner.GroessterVersatz<T>(), spruenge.genauigkeit,
                        std::stop_token{}, spruenge.modell);
    const fraktal::tief::Sprungtabelle<T>* t = tabelle ? &*tabelle : nullptr;
    int verletzt = 0;
    for (int r = 0; r < H; ++r) {
        for (int i = 0; i < W; ++i) {
            GenaueBahn bahn(f.grenzen, W, H, i, r, grad, f.itermax,
                            zeichner.Ansicht().Bits() * f.genauigkeit);
            const auto pruefe = [&](std::int32_t n, const fraktal::tief::Komplex<T>& z,
                                    const T& fehler) {
                if (static_cast<std::size_t>(n) <= bahn.Laenge()
                    && bahn.Verletzt(n, z.re, z.im, fehler))
                    ++verletzt;
            };
            const fraktal::tief::Versatz<T> versatz = Versatz<T>(zeichner, i, r, v);
            if (grad == 2)
                fraktal::tief::ZaehlePunkt<2>(ref, versatz, f.itermax, modell, pruefe, {}, t);
            else if (grad == 4)
                fraktal::tief::ZaehlePunkt<4>(ref, versatz, f.itermax, modell, pruefe, {}, t);
            else
                fraktal::tief::ZaehlePunkt<6>(ref, versatz, f.itermax, modell, pruefe, {}, t);
        }
    }
    return verletzt;
}

// The orbit of f's reference point, at the view's precision and the
// reserve a kept orbit has.
template <typename T>
std::shared_ptr<const fraktal::tief::Referenzbahn<T>> Bezug(const Schrankenansicht& f)
{
    const long bits = fraktal::Tiefansicht(f.grenzen, f.W, f.H).Bits() + fraktal::Referenzreserve;
    return std::make_shared<const fraktal::tief::Referenzbahn<T>>(
        fraktal::tief::BerechneReferenz<T>(fraktal::Tiefzahl::AusText(f.bezugRe, ".", bits),
                                           fraktal::Tiefzahl::AusText(f.bezugIm, ".", bits),
                                           static_cast<int>(f.typ) + 1, f.itermax, {}));
}

// f's drawing, against the orbit of its reference point if it names one.
std::unique_ptr<fraktal::Tiefzeichner> Zeichner(const Schrankenansicht& f)
{
    if (f.bezugRe == nullptr)
        return std::make_unique<fraktal::Tiefzeichner>(f.grenzen, f.typ, f.itermax, f.W, f.H);
    if (f.weit)
        return std::make_unique<fraktal::Tiefzeichner>(f.grenzen, f.typ, f.itermax, f.W, f.H,
                                                       Bezug<Weitzahl>(f));
    return std::make_unique<fraktal::Tiefzeichner>(f.grenzen, f.typ, f.itermax, f.W, f.H,
                                                   Bezug<long double>(f));
}

int Verletzungen(const Schrankenansicht& f, const Fehlermodell& modell, Vergroeberung v,
                 const Spruenge& spruenge = {})
{
    const std::unique_ptr<fraktal::Tiefzeichner> z = Zeichner(f);
    const fraktal::Tiefzeichner& zeichner = *z;
    EXPECT_EQ(zeichner.Weit(), f.weit);
    return zeichner.Weit() ? Verletzungen<Weitzahl>(zeichner, f, modell, v, spruenge)
                           : Verletzungen<long double>(zeichner, f, modell, v, spruenge);
}

fraktal::Grenztexte Um(const std::string& re, const std::string& im, int breitenexponent)
{
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt(re, im, breitenexponent);
    return {g.links, g.rechts, g.unten, g.oben};
}

const Schrankenansicht Spirale{"z2_1e30_Spirale",
                               Funktionstyp::Grad2,
                               {"-0.5e-30", "0.5e-30", "-1.000000000000000000000000000000375",
                                "-0.999999999999999999999999999999625"},
                               200};
// Its reference orbit has no exact values (the spiral's are small Gaussian
// integers, which no rounding changes).
const Schrankenansicht Seepferdchen{"z2_1e25_Seepferdchen",
                                    Funktionstyp::Grad2,
                                    {"0.7436438870371587", "0.74364388703715870000000001",
                                     "0.1318259042053120", "0.131825904205312000000000075"},
                                    300};
const Schrankenansicht Spitze4{"z4_1e38_Spitze",
                               Funktionstyp::Grad4,
                               {"1.259921049894873164767210607278228350570200",
                                "1.259921049894873164767210607278228350580200", "-0.375e-38",
                                "0.375e-38"},
                               200};
const Schrankenansicht Spitze6{"z6_1e40_Spitze",
                               Funktionstyp::Grad6,
                               {"1.14869835499703500679862694677792758944380",
                                "1.14869835499703500679862694677792758944390", "-0.375e-40",
                                "0.375e-40"},
                               200};

// Views past the extended range. The spiral and the seahorse 1e-5000 wide
// on 4 x 3 pixels (none of them the centre or on the real axis), itermax
// far below their escape: every step is checked all the same. A coarser
// input shows only once the differences have grown to the size of the
// orbit itself, so the views for the terms are the antennas' tips 1e-4950
// wide (the tips to 5100 digits), whose pixels escape within 4600 to 8300
// steps, on 3 x 1 pixels off the axis; their exact orbits at twice the
// view's precision hold 16000 bits beyond the growth of the differences.
const Schrankenansicht SpiraleWeit{
    "z2_1e5000_Spirale", Funktionstyp::Grad2, Um("0", "-1", 5000), 200, true, 4, 3};
const Schrankenansicht SeepferdchenWeit{"z2_1e5000_Seepferdchen",
                                        Funktionstyp::Grad2,
                                        Um("0.7436438870371587", "0.131825904205312", 5000),
                                        200,
                                        true,
                                        4,
                                        3};
// The centre 1e-44 from the tip: the pixels' orbits leave the tip after
// about 50 steps, while a reference at 72 bits stays on the rounded fixed
// point (whose step errors then cancel as long as the pixels stay near it).
const Schrankenansicht NaheSpitze4Weit{"z4_1e5000_nahe_Spitze",
                                       Funktionstyp::Grad4,
                                       Um(pruef::tief::SpitzeRe(4, 44), "0", 5000),
                                       200,
                                       true,
                                       4,
                                       3};
const Schrankenansicht Spitze2Weit{
    "z2_1e4950_Spitze", Funktionstyp::Grad2, Um("2", "0", 4950), 9000, true, 3, 1, 2};
const Schrankenansicht Spitze4Weit{"z4_1e4950_Spitze",
                                   Funktionstyp::Grad4,
                                   Um(pruef::tief::SpitzeRe(4, 5100), "0", 4950),
                                   6000,
                                   true,
                                   3,
                                   1,
                                   2};
const Schrankenansicht Spitze6Weit{"z6_1e4950_Spitze",
                                   Funktionstyp::Grad6,
                                   Um(pruef::tief::SpitzeRe(6, 5100), "0", 4950),
                                   5000,
                                   true,
                                   3,
                                   1,
                                   2};

// The spiral's view moved by 0,4 of its width to the right and 0,4 of its
// height up, drawn against the orbit of -i, which now lies near its lower
// left corner: the offsets reach 0,9 of the view's diagonal.
const Schrankenansicht SpiraleEcke{"z2_1e30_SpiraleEcke",
                                   Funktionstyp::Grad2,
                                   {"-0.1e-30", "0.9e-30", "-1.000000000000000000000000000000075",
                                    "-0.999999999999999999999999999999325"},
                                   200,
                                   false,
                                   16,
                                   12,
                                   4,
                                   "0",
                                   "-1"};
// The seahorse view against the orbit of its pixel (1, 11), near the lower
// left corner.
const Schrankenansicht SeepferdchenEcke{"z2_1e25_SeepferdchenEcke",
                                        Funktionstyp::Grad2,
                                        Seepferdchen.grenzen,
                                        300,
                                        false,
                                        16,
                                        12,
                                        4,
                                        "0.743643887037158700000000000625",
                                        "0.13182590420531200000000000625"};
// The spiral 1e-5000 wide against a point 0,4 of its width left of its
// centre, in Weitzahlen.
const Schrankenansicht SpiraleWeitEcke{"z2_1e5000_SpiraleEcke",
                                       Funktionstyp::Grad2,
                                       Um("0", "-1", 5000),
                                       200,
                                       true,
                                       4,
                                       3,
                                       4,
                                       "-0.4e-5000",
                                       "-1"};

class Schranke : public testing::TestWithParam<Schrankenansicht> { };

TEST_P(Schranke, HoldsAtEveryStep)
{
    EXPECT_EQ(Verletzungen(GetParam(), fraktal::tief::VollesFehlermodell, Vergroeberung::Keine), 0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Schranke,
                         testing::Values(Spirale, Seepferdchen, Spitze4, Spitze6, SpiraleEcke,
                                         SeepferdchenEcke, SpiraleWeit, SeepferdchenWeit,
                                         NaheSpitze4Weit, Spitze2Weit, Spitze4Weit, Spitze6Weit,
                                         SpiraleWeitEcke),
                         [](const testing::TestParamInfo<Schrankenansicht>& info) {
                             return std::string(info.param.name);
                         });

class SchrankeMitSprung : public testing::TestWithParam<Schrankenansicht> { };

TEST_P(SchrankeMitSprung, HoldsAtEveryStepWithCoarseSkips)
{
    EXPECT_EQ(Verletzungen(GetParam(), fraktal::tief::VollesFehlermodell, Vergroeberung::Keine,
                           Spruenge{0x1p-6L, {}}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, SchrankeMitSprung,
                         testing::Values(Spirale, Seepferdchen, Spitze4, Spitze6, SpiraleEcke),
                         [](const testing::TestParamInfo<Schrankenansicht>& info) {
                             return std::string(info.param.name);
                         });

struct Sprungzahnfall {
    const char* name;
    Schrankenansicht ansicht;
    long double genauigkeit;
};

void PrintTo(const Sprungzahnfall& f, std::ostream* os) { *os << f.name; }

class SchrankeMitSpruengen : public testing::TestWithParam<Sprungzahnfall> { };

// Coarse blocks (a rest of up to 1/16 of the linear part) make the rest the
// largest error: the bound holds at every step with it and breaks without.
TEST_P(SchrankeMitSpruengen, HoldsWithTheRestAndBreaksWithout)
{
    const Sprungzahnfall& f = GetParam();
    const Spruenge mitRest{f.genauigkeit, {}};
    const Spruenge ohneRest{f.genauigkeit, {0, true}};
    EXPECT_EQ(
        Verletzungen(f.ansicht, fraktal::tief::VollesFehlermodell, Vergroeberung::Keine, mitRest),
        0);
    EXPECT_GT(
        Verletzungen(f.ansicht, fraktal::tief::VollesFehlermodell, Vergroeberung::Keine, ohneRest),
        0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, SchrankeMitSpruengen,
                         testing::Values(Sprungzahnfall{"Spirale_z2", Spirale, 0x1p-4L},
                                         Sprungzahnfall{"Spitze_z4_weit", Spitze4Weit, 0x1p-4L},
                                         Sprungzahnfall{"Spitze_z4", Spitze4, 0x1p-4L},
                                         Sprungzahnfall{"Spitze_z6", Spitze6, 0x1p-4L}),
                         [](const testing::TestParamInfo<Sprungzahnfall>& info) {
                             return std::string(info.param.name);
                         });

struct Zahnfall {
    const char* name;
    Schrankenansicht ansicht;
    Vergroeberung vergroeberung;
    Fehlermodell ohneTerm; // the term that covers the coarser input, left out
};

void PrintTo(const Zahnfall& f, std::ostream* os) { *os << f.name; }

class SchrankeMitGroberEingabe : public testing::TestWithParam<Zahnfall> { };

TEST_P(SchrankeMitGroberEingabe, HoldsWithItsTermAndBreaksWithout)
{
    const Zahnfall& f = GetParam();
    EXPECT_EQ(Verletzungen(f.ansicht, fraktal::tief::VollesFehlermodell, f.vergroeberung), 0);
    EXPECT_GT(Verletzungen(f.ansicht, f.ohneTerm, f.vergroeberung), 0);
}

// With C near the corner, offsets near the view's centre are large: a
// claim for them that bounds only the pixel's distance from the centre,
// as it would for a reference there, falls short.
TEST(SchrankeMitEckbezug, BreaksWithoutTheReferencesDistanceFromTheCentre)
{
    EXPECT_EQ(Verletzungen(SpiraleEcke, fraktal::tief::VollesFehlermodell, Vergroeberung::Versatz),
              0);
    EXPECT_GT(Verletzungen(SpiraleEcke, fraktal::tief::VollesFehlermodell,
                           Vergroeberung::VersatzVonDerMitte),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Terme, SchrankeMitGroberEingabe,
    testing::Values(
        Zahnfall{"Versatz_z2", Spirale, Vergroeberung::Versatz, {1, 1, 0}},
        Zahnfall{"Versatz_z4", Spitze4, Vergroeberung::Versatz, {1, 1, 0}},
        Zahnfall{"Versatz_z2_Ecke", SpiraleEcke, Vergroeberung::Versatz, {1, 1, 0}},
        Zahnfall{"Referenzrundung_z4", Spitze4, Vergroeberung::Referenzrundung, {1, 0, 1}},
        Zahnfall{"Referenzrundung_z6", Spitze6, Vergroeberung::Referenzrundung, {1, 0, 1}},
        Zahnfall{"Referenzschritte_z2", Seepferdchen, Vergroeberung::Referenzschritte, {1, 1, 0}},
        Zahnfall{"Referenzschritte_z4", Spitze4, Vergroeberung::Referenzschritte, {1, 1, 0}},
        Zahnfall{"Versatz_z2_weit", Spitze2Weit, Vergroeberung::Versatz, {1, 1, 0}},
        Zahnfall{"Versatz_z4_weit", Spitze4Weit, Vergroeberung::Versatz, {1, 1, 0}},
        Zahnfall{"Referenzrundung_z4_weit", Spitze4Weit, Vergroeberung::Referenzrundung, {1, 0, 1}},
        Zahnfall{"Referenzrundung_z6_weit", Spitze6Weit, Vergroeberung::Referenzrundung, {1, 0, 1}},
        Zahnfall{"Referenzschritte_z2_weit",
                 SeepferdchenWeit,
                 Vergroeberung::Referenzschritte,
                 {1, 1, 0}},
        Zahnfall{"Referenzschritte_z4_weit",
                 NaheSpitze4Weit,
                 Vergroeberung::Referenzschritte,
                 {1, 1, 0}}),
    [](const testing::TestParamInfo<Zahnfall>& info) { return std::string(info.param.name); });

// 2^e x.
long double Skaliert(long double x, std::int64_t e) { return std::ldexp(x, static_cast<int>(e)); }

// The rounding of one computed step against the step in MPFR, over random
// Z, delta and dc of every magnitude a deep orbit sees (delta and dc from
// 2^-300 to 2^-2 of Z). For Weitzahl the step is scaled as a whole, Z and
// delta by 2^s, dc by 2^(D s), with s from -10^8 to -16500: beyond the
// extended range and down to 2^-6 10^8, near the end of its own.
template <int D, typename T>
void PruefeRundung(std::int64_t kleinsteSkala, std::int64_t groessteSkala)
{
    using std::fabs;
    std::mt19937_64 zufall(D);
    std::uniform_real_distribution<double> einheit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, -2);
    std::uniform_int_distribution<std::int64_t> skalen(kleinsteSkala, groessteSkala);
    const auto zahl = [&](long double x, std::int64_t e) -> T {
        if constexpr (std::is_same_v<T, long double>)
            return Skaliert(x, e);
        else
            return Weitzahl::AusTeilen(x, e);
    };
    mpfr_t zr, zi, dr, di, cr, ci, wr, wi, t, u, s;
    mpfr_inits2(4096, zr, zi, dr, di, cr, ci, wr, wi, t, u, s, nullptr);
    long double groesstes = 0;
    for (int versuch = 0; versuch < 20000; ++versuch) {
        // One scale for long double, drawn from no random number.
        const std::int64_t k = kleinsteSkala == groessteSkala ? kleinsteSkala : skalen(zufall);
        const fraktal::tief::Komplex<T> z{zahl(2.0L * einheit(zufall), k),
                                          zahl(2.0L * einheit(zufall), k)};
        const int e = exponent(zufall);
        const fraktal::tief::Komplex<T> d{zahl(einheit(zufall), k + e),
                                          zahl(einheit(zufall), k + e)};
        const fraktal::tief::Komplex<T> dc{zahl(einheit(zufall), D * k + e),
                                           zahl(einheit(zufall), D * k + e)};
        const fraktal::tief::Komplex<T> ist = fraktal::tief::detail::Differenzschritt<D>(z, d, dc);
        // (z + d)^D - z^D - dc in MPFR, and S = (|z| + |d|)^D - |z|^D + |dc|
        // with |.| = |re| + |im|.
        Skalar<T>::InMpfr(z.re, zr);
        Skalar<T>::InMpfr(z.im, zi);
        Skalar<T>::InMpfr(d.re, t);
        mpfr_add(dr, zr, t, MPFR_RNDN);
        Skalar<T>::InMpfr(d.im, t);
        mpfr_add(di, zi, t, MPFR_RNDN);
        mpfr_set(wr, dr, MPFR_RNDN);
        mpfr_set(wi, di, MPFR_RNDN);
        mpfr_set(cr, zr, MPFR_RNDN);
        mpfr_set(ci, zi, MPFR_RNDN);
        for (int k = 1; k < D; ++k) {
            MalKomplex(wr, wi, dr, di, t);
            MalKomplex(cr, ci, zr, zi, t);
        }
        mpfr_sub(wr, wr, cr, MPFR_RNDN);
        mpfr_sub(wi, wi, ci, MPFR_RNDN);
        Skalar<T>::InMpfr(dc.re, t);
        mpfr_sub(wr, wr, t, MPFR_RNDN);
        Skalar<T>::InMpfr(dc.im, t);
        mpfr_sub(wi, wi, t, MPFR_RNDN);
        Skalar<T>::InMpfr(ist.re, t);
        mpfr_sub(wr, wr, t, MPFR_RNDN);
        Skalar<T>::InMpfr(ist.im, t);
        mpfr_sub(wi, wi, t, MPFR_RNDN);
        mpfr_hypot(u, wr, wi, MPFR_RNDN); // the error
        const T zb = fabs(z.re) + fabs(z.im);
        const T db = fabs(d.re) + fabs(d.im);
        Skalar<T>::InMpfr(zb, t);
        Skalar<T>::InMpfr(db, s);
        mpfr_add(s, s, t, MPFR_RNDN);
        mpfr_pow_ui(s, s, D, MPFR_RNDN);
        mpfr_pow_ui(t, t, D, MPFR_RNDN);
        mpfr_sub(s, s, t, MPFR_RNDN);
        Skalar<T>::InMpfr(fabs(dc.re) + fabs(dc.im), t);
        mpfr_add(s, s, t, MPFR_RNDN);
        mpfr_div(u, u, s, MPFR_RNDN);
        groesstes = std::max(groesstes, mpfr_get_ld(u, MPFR_RNDU));
    }
    mpfr_clears(zr, zi, dr, di, cr, ci, wr, wi, t, u, s, nullptr);
    const long double gamma = fraktal::tief::detail::Rundungsfaktor<T, D>;
    EXPECT_LE(groesstes, gamma);
    // gamma / 64 would not do: the worst case seen needs more.
    EXPECT_GT(groesstes, gamma / 64);
}

template <int D>
void PruefeRundung()
{
    PruefeRundung<D, long double>(0, 0);
}

template <int D>
void PruefeRundungWeit()
{
    PruefeRundung<D, Weitzahl>(-100'000'000, -16500);
}

TEST(Rundungsschranke, CoversTheWorstStepAndNotBySixtyFourTimes)
{
    PruefeRundung<2>();
    PruefeRundung<3>();
    PruefeRundung<4>();
    PruefeRundung<5>();
    PruefeRundung<6>();
}

TEST(Rundungsschranke, CoversTheWorstStepOfWeitzahlenBeyondTheExtendedRange)
{
    PruefeRundungWeit<2>();
    PruefeRundungWeit<3>();
    PruefeRundungWeit<4>();
    PruefeRundungWeit<5>();
    PruefeRundungWeit<6>();
}

struct Entscheidungsfall {
    const char* name;
    long double re;
    long double im;
    long double fehler;
    int soll; // 1 escaped, 0 stays, -1 undecided
};

void PrintTo(const Entscheidungsfall& f, std::ostream* os) { *os << f.name; }

class Entscheidung : public testing::TestWithParam<Entscheidungsfall> { };

TEST_P(Entscheidung, DecidesOnlyWhatTheErrorAllows)
{
    const Entscheidungsfall& f = GetParam();
    using fraktal::tief::Komplex;
    EXPECT_EQ(fraktal::tief::detail::Entscheide(Komplex<long double>{f.re, f.im}, f.fehler),
              f.soll);
    EXPECT_EQ(fraktal::tief::detail::Entscheide(Komplex<Weitzahl>{f.re, f.im}, Weitzahl(f.fehler)),
              f.soll);
}

// sqrt(10) = 3,16227766016837933...
INSTANTIATE_TEST_SUITE_P(
    Faelle, Entscheidung,
    testing::Values(Entscheidungsfall{"weit_innen", 1, 1, 1e-30L, 0},
                    Entscheidungsfall{"weit_aussen", 3, 3, 1e-30L, 1},
                    Entscheidungsfall{"knapp_innen_genau", 3.1622776601L, 0, 1e-15L, 0},
                    Entscheidungsfall{"knapp_aussen_genau", 3.1622776602L, 0, 1e-15L, 1},
                    Entscheidungsfall{"knapp_innen_ungenau", 3.1622776601L, 0, 1e-9L, -1},
                    Entscheidungsfall{"knapp_aussen_ungenau", 3.1622776602L, 0, 1e-9L, -1},
                    Entscheidungsfall{"innen_grosser_fehler", 2, 0, 1.5L, -1},
                    Entscheidungsfall{"aussen_grosser_fehler", 5, 0, 1.5L, 1},
                    Entscheidungsfall{"genau_10_ohne_fehler", 3, 1, 0, -1},
                    Entscheidungsfall{"schraeg_knapp", 2.2360679775L, 2.2360679775L, 1e-20L, 1}),
    [](const testing::TestParamInfo<Entscheidungsfall>& info) {
        return std::string(info.param.name);
    });

} // namespace
