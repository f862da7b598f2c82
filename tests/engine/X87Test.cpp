#include "fraktal/detail/X87.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <fpu_control.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>

namespace fraktal {
namespace {

// The result of FLDL2E * x is off by up to |x| * 2^-63 in the exponent, so
// the relative error of 2^(x log2 e) grows with |x|; the F2XM1 and the
// addition add a few units more.
long double ExpToleranz(long double x, long double genau)
{
    return (std::fabs(x) + 3) * 0x1p-63L * genau;
}

void PruefeExp(long double x)
{
    const long double genau = expl(x);
    EXPECT_TRUE(pruef::NaheBei(x87::Exp(x), genau, ExpToleranz(x, genau))) << "x = " << x;
}

struct ExpPunkt {
    const char* name;
    long double x;
};

void PrintTo(const ExpPunkt& p, std::ostream* os) { *os << p.name; }

class X87Exp : public testing::TestWithParam<ExpPunkt> { };

TEST_P(X87Exp, AgreesWithExpl) { PruefeExp(GetParam().x); }

INSTANTIATE_TEST_SUITE_P(
    Punkte, X87Exp,
    testing::Values(ExpPunkt{"One", 1}, ExpPunkt{"MinusOne", -1}, ExpPunkt{"Half", 0.5L},
                    ExpPunkt{"Tiny", 1e-10L}, ExpPunkt{"MinusTiny", -1e-10L},
                    ExpPunkt{"Denormal", 1e-4940L}, ExpPunkt{"LargestInIteration", 14.1421356L},
                    ExpPunkt{"SmallestInIteration", -14.1421356L}, ExpPunkt{"Hundred", 100},
                    ExpPunkt{"MinusThousand", -1000}, ExpPunkt{"NearOverflow", 11356},
                    ExpPunkt{"NearSmallestNormal", -11355}),
    pruef::Zeilenname<ExpPunkt>);

TEST(X87Exp, AgreesWithExplOverTheRangeOfTheIteration)
{
    for (long double x = -15; x <= 15; x += 0.0137L)
        PruefeExp(x);
}

TEST(X87Exp, AgreesWithExplForLargeMagnitudes)
{
    for (long double x = -11350; x <= 11350; x += 7.31L)
        PruefeExp(x);
}

TEST(X87Exp, ZeroGivesExactlyOne)
{
    EXPECT_EQ(x87::Exp(0.0L), 1.0L);
    EXPECT_EQ(x87::Exp(-0.0L), 1.0L);
}

TEST(X87Exp, OverflowGivesInfinityAndRaisesTheFlag)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double r = x87::Exp(11357);
    EXPECT_TRUE(std::isinf(r));
    EXPECT_GT(r, 0);
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
}

TEST(X87Exp, UnderflowGivesZeroSilently)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(x87::Exp(-12000), 0.0L);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

bool Bitgleich(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The control word for one test, restored afterwards.
class MitSteuerwort {
public:
    explicit MitSteuerwort(fpu_control_t wort)
    {
        _FPU_GETCW(alt_);
        _FPU_SETCW(wort);
    }
    ~MitSteuerwort() { _FPU_SETCW(alt_); }
    MitSteuerwort(const MitSteuerwort&) = delete;
    MitSteuerwort& operator=(const MitSteuerwort&) = delete;

private:
    fpu_control_t alt_;
};

constexpr fpu_control_t Standardwort = 0x037F; // all masked, 64 bits, to nearest

// The arguments the iteration can pass: a fine grid over [-15, 15], the
// half-integer multiples of ln 2 (where t = x log2 e lies near a tie of the
// rounding to an integer) with their neighbours, and random values.
template <typename F>
void FuerArgumente(F&& f)
{
    for (long double x = -15; x <= 15; x += 0x1p-14L)
        f(x);
    constexpr long double Ln2 = 0.693147180559945309417L;
    for (int h = -43; h <= 43; ++h) {
        long double x = h * Ln2 / 2;
        for (int k = 0; k < 64; ++k)
            x = std::nextafter(x, -16.0L);
        for (int k = 0; k < 128; ++k) {
            f(x);
            x = std::nextafter(x, 16.0L);
        }
    }
    std::mt19937_64 zufall(8);
    std::uniform_real_distribution<long double> gleich(-15, 15);
    for (int i = 0; i < 200000; ++i)
        f(gleich(zufall));
    for (long double x : {0.0L, -0.0L, 1e-4940L, -1e-4940L, 1e-20L, -1e-20L})
        f(x);
}

struct Modus {
    const char* name;
    fpu_control_t wort;
    bool mitKonstante; // RundetNaechst64 holds
};

void PrintTo(const Modus& m, std::ostream* os) { *os << m.name; }

class ExpSchnell : public testing::TestWithParam<Modus> { };

TEST_P(ExpSchnell, EqualsExpBitForBit)
{
    const Modus& m = GetParam();
    const MitSteuerwort wort(m.wort);
    EXPECT_EQ(x87::RundetNaechst64(static_cast<std::uint16_t>(m.wort)), m.mitKonstante);
    int abweichungen = 0;
    FuerArgumente([&](long double x) {
        const long double erwartet = x87::Exp(x);
        const long double ist =
            m.mitKonstante ? x87::ExpSchnell<true>(x) : x87::ExpSchnell<false>(x);
        if (!Bitgleich(ist, erwartet) && ++abweichungen <= 5)
            ADD_FAILURE() << "x = " << x;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Steuerworte, ExpSchnell,
    testing::Values(Modus{"Naechst64", Standardwort, true},
                    Modus{"Naechst64Unendlichkeitsbit", Standardwort | 0x1000, true},
                    Modus{"Abwaerts", Standardwort | 0x0400, false},
                    Modus{"Aufwaerts", Standardwort | 0x0800, false},
                    Modus{"GegenNull", Standardwort | 0x0C00, false},
                    Modus{"Naechst53", (Standardwort & ~0x0300) | 0x0200, false},
                    Modus{"Naechst24", Standardwort & ~0x0300, false}),
    pruef::Zeilenname<Modus>);

// The constant is what makes the mode matter: outside round-to-nearest with
// 64 bits it rounds t wrongly for some arguments.
TEST(ExpSchnell, ConstantIsWrongOutsideNearest64)
{
    for (const fpu_control_t w : {Standardwort | 0x0C00, (Standardwort & ~0x0300) | 0x0200}) {
        const MitSteuerwort wort(w);
        int abweichungen = 0;
        for (long double x = -15; x <= 15; x += 0.01L)
            abweichungen += Bitgleich(x87::ExpSchnell<true>(x), x87::Exp(x)) ? 0 : 1;
        EXPECT_GT(abweichungen, 0) << "control word " << w;
    }
}

// FSINCOS reduces with a 66-bit pi; for |y| <= 15 that keeps the absolute
// error within 2^-63 (the relative error near a zero of sin or cos is large,
// but only the absolute error enters the step e^x * sin y).
constexpr long double SincosToleranz = 0x1p-63L;

void PruefeSincos(long double y)
{
    long double s = 2;
    long double c = 2;
    x87::SinCos(y, s, c);
    EXPECT_TRUE(pruef::NaheBei(s, sinl(y), SincosToleranz)) << "y = " << y;
    EXPECT_TRUE(pruef::NaheBei(c, cosl(y), SincosToleranz)) << "y = " << y;
}

TEST(X87Sincos, AgreesWithSinlAndCoslUpToFifteen)
{
    for (long double y = -15; y <= 15; y += 0.00731L)
        PruefeSincos(y);
}

class X87SincosPunkt : public testing::TestWithParam<ExpPunkt> { };

TEST_P(X87SincosPunkt, AgreesWithSinlAndCosl) { PruefeSincos(GetParam().x); }

INSTANTIATE_TEST_SUITE_P(Punkte, X87SincosPunkt,
                         testing::Values(ExpPunkt{"HalfPi", 1.5707963267948966192L},
                                         ExpPunkt{"Pi", 3.1415926535897932385L},
                                         ExpPunkt{"FourPi", 12.566370614359172954L},
                                         ExpPunkt{"Tiny", 1e-12L}, ExpPunkt{"Fifteen", 15},
                                         ExpPunkt{"MinusFifteen", -15},
                                         ExpPunkt{"SqrtTwoHundred", 14.142135623730950488L}),
                         pruef::Zeilenname<ExpPunkt>);

TEST(X87Sincos, ZeroGivesExactlyZeroAndOne)
{
    long double s = 2;
    long double c = 2;
    x87::SinCos(0.0L, s, c);
    EXPECT_EQ(s, 0.0L);
    EXPECT_EQ(c, 1.0L);
}

} // namespace
} // namespace fraktal
