// Counts from the exact orbit, for points whose orbit repeats exactly: the
// expected counts are worked by hand below.

#include "fraktal/tief/Exaktpunkt.h"
#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Zeichenwerk.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Exaktfall {
    const char* name;
    int grad;
    fraktal::Grenztexte grenzen; // pixel (1, 1) of 2 x 2: the midpoints
    std::int32_t itermax;
    std::optional<std::int32_t> anzahl;
};

void PrintTo(const Exaktfall& f, std::ostream* os) { *os << f.name; }

class Exakt : public testing::TestWithParam<Exaktfall> { };

// Pixel (1, 1) of a 2 x 2 picture lies at the bounds' midpoints.
TEST_P(Exakt, CountsFromTheExactOrbit)
{
    const Exaktfall& f = GetParam();
    EXPECT_EQ(fraktal::tief::ExakteAnzahl(f.grenzen, 2, 2, 1, 1, f.grad, f.itermax), f.anzahl);
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, Exakt,
    testing::Values(
        // 0, i, -1 + i, -i, -1 + i: z_4 = z_2.
        Exaktfall{"z2_minus_i", 2, {"-1", "1", "-2", "0"}, 1000000, 1000000},
        // 0, -2, 2, 2.
        Exaktfall{"z2_zwei", 2, {"1", "3", "-1", "1"}, 1000000, 1000000},
        // 0 is fixed.
        Exaktfall{"z2_null", 2, {"-1", "1", "-1", "1"}, 5, 5},
        // 0, -1 - i, -1 + i, -1 - 3i (|z|^2 = 10, not above), -9 + 5i.
        Exaktfall{"z2_eins_plus_i_entkommt_bei_4", 2, {"0", "2", "0", "2"}, 1000, 4},
        // itermax before the escape: the count is itermax.
        Exaktfall{"z2_eins_plus_i_itermax_3", 2, {"0", "2", "0", "2"}, 3, 3},
        // 0, -i, i^3... = (-i)^3 - i = i - i = 0.
        Exaktfall{"z3_i", 3, {"-1", "1", "0", "2"}, 1000000, 1000000},
        // Denominators square at every step: no answer.
        Exaktfall{"z2_drei_zehntel", 2, {"0.2", "0.4", "0.05", "0.15"}, 1000000, std::nullopt}),
    [](const testing::TestParamInfo<Exaktfall>& info) { return std::string(info.param.name); });

// The centre of a view about c = -i is c itself: no bound decides it,
// its exact orbit does.
TEST(Exakt, DecidesTheCentreOfADeepView)
{
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0", "-1", 1000);
    constexpr int W = 4;
    constexpr int H = 4;
    constexpr std::int32_t itermax = 1000000;
    fraktal::Tiefzeichner zeichner({g.links, g.rechts, g.unten, g.oben},
                                   fraktal::Funktionstyp::Grad2, itermax, W, H);
    fraktal::Zeichenwerk werk;
    std::vector<std::int32_t> anzahl(W * H);
    zeichner.Zaehle(0, H, werk, anzahl);
    EXPECT_EQ(anzahl[2 * W + 2], itermax);
    EXPECT_GE(zeichner.Statistik().nachgerechnet, 1);
}

} // namespace
