#include "fraktal/detail/X87.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <ostream>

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
