/*
 * Tests the cycle-detecting iteration detail::IteriereZyklen and its save point
 * detail::Merkstelle. Hand-worked Grad2 orbits pin down the step count and the caught flag,
 * including limits of one and two steps. A 97 x 89 grid then compares the count and flag with the
 * plain Iteration for every Funktionstyp at five limits. The Merkstelle tests fix the save-step
 * schedule, which grows by about a sixteenth and saturates at the int32 maximum, and check that a
 * point is saved at or after its save step but never before.
 */
#include "fraktal/schnell/Zyklensuche.h"
#include "fraktal/Iteration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace fraktal {
namespace {

// Wraps each template instance in an ordinary function, so that an Iterierer pointer can select
// the type at run time.
template <Funktionstyp T>
bool MitZyklen(std::int32_t itermax, std::int32_t& anzahl, long double cRe, long double cIm)
{
    return detail::IteriereZyklen<T>(itermax, anzahl, cRe, cIm);
}

using Iterierer = bool (*)(std::int32_t, std::int32_t&, long double, long double);

// Any value not listed in the switch, not just Exponential, falls through to the Exponential
// instance.
Iterierer ZyklenFuer(Funktionstyp typ)
{
    switch (typ) {
    case Funktionstyp::Grad2:
        return MitZyklen<Funktionstyp::Grad2>;
    case Funktionstyp::Grad3:
        return MitZyklen<Funktionstyp::Grad3>;
    case Funktionstyp::Grad4:
        return MitZyklen<Funktionstyp::Grad4>;
    case Funktionstyp::Grad5:
        return MitZyklen<Funktionstyp::Grad5>;
    case Funktionstyp::Grad6:
        return MitZyklen<Funktionstyp::Grad6>;
    case Funktionstyp::Exponential:
        break;
    }
    return MitZyklen<Funktionstyp::Exponential>;
}

// Orbits worked out by hand (z -> z^2 - c from 0).
struct Handfall {
    const char* name;
    long double cRe;
    long double cIm;
    std::int32_t itermax;
    std::int32_t anzahl;
};

void PrintTo(const Handfall& f, std::ostream* os) { *os << f.name; }

class ZyklenHand : public testing::TestWithParam<Handfall> { };

// gefangen must be true exactly when the count reached itermax. anzahl starts at -1, so a call
// that never sets the count fails.
TEST_P(ZyklenHand, MatchesTheHandWorkedOrbit)
{
    const Handfall& f = GetParam();
    std::int32_t anzahl = -1;
    const bool gefangen =
        detail::IteriereZyklen<Funktionstyp::Grad2>(f.itermax, anzahl, f.cRe, f.cIm);
    EXPECT_EQ(anzahl, f.anzahl);
    EXPECT_EQ(gefangen, f.anzahl == f.itermax);
}

// The limit cuts each orbit short: with itermax 1, c = 2.1, which escapes only after step 3, stops
// at count 1.
INSTANTIATE_TEST_SUITE_P(Grad2, ZyklenHand,
                         testing::Values(
                             // z stays 0: the saved z_0 is met at once.
                             Handfall{"NullBleibtNull", 0, 0, 1000, 1000},
                             // 0, -2, 2, 2, ...: fixed point after a pre-period of two.
                             Handfall{"ZweiFixpunkt", 2, 0, 1000, 1000},
                             // 0, -1, 0, -1, ...: period two.
                             Handfall{"EinsPeriodeZwei", 1, 0, 1000, 1000},
                             // 0, -i, -1-i, i, -1-i, ...: period two off the real axis.
                             Handfall{"IPeriodeZwei", 0, 1, 1000, 1000},
                             // 0, -2.1, 2.31, 3.2361: |z|^2 = 10.47 > 10 after step 3.
                             Handfall{"ZweiKommaEinsEntkommt", 2.1L, 0, 1000, 3},
                             // Escaping in the itermax-th step still counts as gefangen.
                             Handfall{"EntkommtImLetztenSchritt", 2.1L, 0, 3, 3},
                             Handfall{"ItermaxEins", 2.1L, 0, 1, 1},
                             Handfall{"ItermaxEinsPeriodisch", 1, 0, 1, 1},
                             Handfall{"ItermaxZweiPeriodisch", 1, 0, 2, 2}),
                         [](const testing::TestParamInfo<Handfall>& info) {
                             return std::string(info.param.name);
                         });

// The cycle-detecting loop against the plain one, point by point: a grid of
// 97 x 89 points over a box that holds the set, its boundary and escaping
// points, at limits where the detection has no time, some, and plenty.
struct Gitterfall {
    const char* name;
    Funktionstyp typ;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
};

void PrintTo(const Gitterfall& f, std::ostream* os) { *os << f.name; }

class ZyklenGegenEinfach : public testing::TestWithParam<std::tuple<Gitterfall, std::int32_t>> { };

TEST_P(ZyklenGegenEinfach, SameCountForEveryPoint)
{
    const auto& [f, itermax] = GetParam();
    const Iterierer zyklen = ZyklenFuer(f.typ);
    constexpr int Spalten = 97;
    constexpr int Zeilen = 89;
    int abweichungen = 0;
    for (int j = 0; j < Zeilen; ++j) {
        // Dividing by Zeilen - 1 puts the first and last rows exactly on unten and oben. Row 44 of
        // 89 lies at 44 / 88 = 0.5, the middle of the box.
        const long double cIm = f.unten + (f.oben - f.unten) * j / (Zeilen - 1);
        for (int i = 0; i < Spalten; ++i) {
            const long double cRe = f.links + (f.rechts - f.links) * i / (Spalten - 1);
            // erwartet starts at -1 and anzahl at -2, so a point where neither function writes its
            // count still shows up as a mismatch.
            std::int32_t erwartet = -1;
            const bool erwartetGefangen = Iteration(itermax, f.typ, erwartet, cRe, cIm);
            std::int32_t anzahl = -2;
            const bool gefangen = zyklen(itermax, anzahl, cRe, cIm);
            if (anzahl != erwartet || gefangen != erwartetGefangen) {
                ++abweichungen;
                ADD_FAILURE() << "c = " << static_cast<double>(cRe) << " + "
                              << static_cast<double>(cIm) << "i: " << anzahl << " instead of "
                              << erwartet;
            }
            // Stops after six mismatches, so that one broken type does not flood the output with
            // thousands of failures.
            if (abweichungen > 5)
                return;
        }
    }
}

// Nine boxes times five limits give 45 instances, named like Grad2Rand_itermax37.
INSTANTIATE_TEST_SUITE_P(
    AlleTypen, ZyklenGegenEinfach,
    testing::Combine(
        testing::Values(
            Gitterfall{"Grad2", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L},
            Gitterfall{"Grad2Rand", Funktionstyp::Grad2, 1.74L, 1.78L, -0.015L, 0.015L},
            Gitterfall{"Grad2Seepferdchen", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L},
            Gitterfall{"Grad3", Funktionstyp::Grad3, -1.5L, 1.5L, -1.5L, 1.5L},
            Gitterfall{"Grad4", Funktionstyp::Grad4, -1.5L, 1.5L, -1.5L, 1.5L},
            Gitterfall{"Grad5", Funktionstyp::Grad5, -1.5L, 1.5L, -1.5L, 1.5L},
            Gitterfall{"Grad6", Funktionstyp::Grad6, -1.5L, 1.5L, -1.5L, 1.5L},
            Gitterfall{"Exponential", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L},
            Gitterfall{"ExponentialWeit", Funktionstyp::Exponential, -6, 6, -4, 4}),
        testing::Values(1, 2, 37, 300, 1000)),
    [](const testing::TestParamInfo<std::tuple<Gitterfall, std::int32_t>>& info) {
        return std::string(std::get<0>(info.param).name) + "_itermax"
            + std::to_string(std::get<1>(info.param));
    });

// The expected values fit next = s + s/16 + 1: 1 + 0 + 1 = 2, 16 + 1 + 1 = 18 and 160 + 10 + 1 =
// 171. For 2100000000 the sum is 2231250001, above 2147483647, so the result is clamped there
// instead of wrapping.
TEST(Merkstelle, SaveStepsGrowBySixteenthsAndSaturate)
{
    EXPECT_EQ(detail::Merkstelle::Naechste(1, 1), 2);
    EXPECT_EQ(detail::Merkstelle::Naechste(16, 1), 18);
    EXPECT_EQ(detail::Merkstelle::Naechste(160, 1), 171);
    EXPECT_EQ(detail::Merkstelle::Naechste(2147483647, 1), 2147483647);
    EXPECT_EQ(detail::Merkstelle::Naechste(2100000000, 1), 2147483647);
}

TEST(Merkstelle, SavesAtTheSaveStepOrLateButNeverEarly)
{
    // Constructed with 16, the first save step is 16. m.x still being 0 after step 15 shows that
    // nothing was saved yet.
    detail::Merkstelle m(16);
    m.Merke(15, 1.5L, 2.5L);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.naechste, 16);
    // A caller stepping in pieces may pass the save step: it saves late,
    // the next interval counted from there (max(20/16 + 1, 16) = 16).
    m.Merke(20, 1.5L, 2.5L);
    EXPECT_EQ(m.x, 1.5L);
    EXPECT_EQ(m.y, 2.5L);
    EXPECT_EQ(m.naechste, 36);
    // Wiederholt compares against the saved point, and flipping only the sign of y makes it false.
    EXPECT_TRUE(m.Wiederholt(1.5L, 2.5L));
    EXPECT_FALSE(m.Wiederholt(1.5L, -2.5L));
}

} // namespace
} // namespace fraktal
