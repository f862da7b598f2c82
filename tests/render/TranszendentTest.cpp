#include "fraktal/detail/X87.h"
#include "fraktal/schnell/Innenbeweis.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <ostream>
#include <random>
#include <vector>

namespace fraktal {
namespace {

// The accuracy the exponential's interior proof takes for the processor's
// x87::Exp and FSINCOS, measured on this machine against quadruple
// precision (113-bit significand, so its own error is far below).
struct Argumente {
    const char* name;
    std::vector<long double> werte;
};

void PrintTo(const Argumente& a, std::ostream* os) { *os << a.name; }

constexpr long double Grenze = detail::Expgrenze + 1;

std::vector<long double> Gleichmaessig()
{
    std::mt19937_64 zufall(20261216);
    std::uniform_real_distribution<long double> verteilung(-Grenze, Grenze);
    std::vector<long double> werte(20000);
    for (long double& v : werte)
        v = verteilung(zufall);
    return werte;
}

// Next to the multiples of pi/2 up to the bound, where FSINCOS's reduction
// by its 66-bit pi loses most and sine or cosine passes through zero.
std::vector<long double> NaheVielfachenVonPiHalbe()
{
    const __float128 pi = acosq(-1);
    std::vector<long double> werte;
    for (int k = -6; k <= 6; ++k) {
        const long double m = static_cast<long double>(k * pi / 2);
        long double v = m;
        for (int i = 0; i < 200; ++i) {
            werte.push_back(v);
            v = std::nextafter(v, Grenze);
        }
        for (const long double d : {1e-19L, 1e-15L, 1e-10L, 1e-5L})
            werte.insert(werte.end(), {m + d, m - d});
    }
    return werte;
}

std::vector<long double> Klein()
{
    std::vector<long double> werte;
    for (long double v = 1; v > 1e-4000L; v /= 7)
        werte.insert(werte.end(), {v, -v});
    werte.push_back(0);
    return werte;
}

class Transzendent : public testing::TestWithParam<Argumente> { };

TEST_P(Transzendent, StaysWithinTheBoundTheProofTakes)
{
    const long double t = detail::Rundungsrand{}.transzendent;
    for (const long double v : GetParam().werte) {
        const __float128 q = v;
        const long double e = x87::Exp(v);
        const __float128 eSoll = expq(q);
        EXPECT_LE(static_cast<long double>(fabsq(e - eSoll) / eSoll), t) << "Exp " << v;
        long double s = 0;
        long double c = 0;
        x87::SinCos(v, s, c);
        EXPECT_LE(static_cast<long double>(fabsq(s - sinq(q))), t) << "sin " << v;
        EXPECT_LE(static_cast<long double>(fabsq(c - cosq(q))), t) << "cos " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Argumente, Transzendent,
                         testing::Values(Argumente{"Gleichmaessig", Gleichmaessig()},
                                         Argumente{"NaheVielfachenVonPiHalbe",
                                                   NaheVielfachenVonPiHalbe()},
                                         Argumente{"Klein", Klein()}),
                         pruef::Zeilenname<Argumente>);

} // namespace
} // namespace fraktal
