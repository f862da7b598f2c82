// The rule that picks the type of the differences, at its edges: on its
// two numbers (the offsets' MPFR bound f and the unit 2^-bits, against
// 2^32 times the extended Winzig, 2^-16350), and on views whose precision
// and bound are worked out by hand from the texts.

#include "fraktal/tief/Zahlwahl.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzahl.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

namespace {

using fraktal::tief::Zahlwahl;

struct Regelfall {
    const char* name;
    long double fm; // f = fm 2^fe
    long fe;
    long bits;
    Zahlwahl soll;
};

void PrintTo(const Regelfall& f, std::ostream* os) { *os << f.name; }

class Regel : public testing::TestWithParam<Regelfall> { };

TEST_P(Regel, PicksTheTypeAtItsEdges)
{
    const Regelfall& f = GetParam();
    fraktal::Tiefzahl v(f.fm, 64);
    mpfr_mul_2si(v.Roh(), v.Roh(), f.fe, MPFR_RNDN);
    EXPECT_EQ(fraktal::tief::WaehleZahl(v, f.bits), f.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Regel,
    testing::Values(
        Regelfall{"flach", 1, -100, 128, Zahlwahl::Extended},
        Regelfall{"beide_auf_der_Grenze", 1, -16350, 16350, Zahlwahl::Extended},
        Regelfall{"Genauigkeit_ein_Bit_zu_fein", 1, -16300, 16351, Zahlwahl::Weit},
        Regelfall{"Versatzschranke_knapp_darunter", 1 - 0x1p-63L, -16350, 16300, Zahlwahl::Weit},
        Regelfall{"Versatzschranke_knapp_darueber", 1 + 0x1p-63L, -16350, 16350,
                  Zahlwahl::Extended},
        Regelfall{"Versatzschranke_beim_kleinsten_normalen", 1, -16382, 16000, Zahlwahl::Weit},
        Regelfall{"Versatzschranke_null", 0, 0, 200, Zahlwahl::Extended},
        Regelfall{"weit_jenseits", 1, -300000, 300000, Zahlwahl::Weit}),
    [](const testing::TestParamInfo<Regelfall>& info) { return std::string(info.param.name); });

struct Ansichtsfall {
    const char* name;
    const char* links; // rechts = links + breite, unten = oben = 0
    int breiteStelle;  // the width is ziffer 10^-breiteStelle
    char ziffer;
    Zahlwahl soll;
};

void PrintTo(const Ansichtsfall& f, std::ostream* os) { *os << f.name; }

// links as "0.d..." followed by the width's digit at its place.
std::string Plus(const std::string& links, int stelle, char ziffer)
{
    std::string t = links;
    const auto nachkomma = static_cast<int>(t.size()) - 2;
    t.append(static_cast<std::size_t>(stelle - nachkomma - 1), '0');
    t += ziffer;
    return t;
}

class Ansichtsregel : public testing::TestWithParam<Ansichtsfall> { };

// 8 pixels across, unten = oben = 0, so the spacing is the width / 8 and
// M is links (+ the width). The precision is e(M) - e(spacing) + 81 with
// e(x) the exponent of 2^(e-1) <= x < 2^e, and f = 34 M 2^-bits:
//   M = 0,5 (e = 0), width 2e-4897: spacing 2^-16269,48, e = -16269,
//     bits 16350, f = 17 2^-16350: extended;
//   width 1e-4897: spacing 2^-16270,48, bits 16351: Weitzahl;
//   M = 0,03 (e = -5), width 5e-4899: spacing 2^-16274,80, e = -16274,
//     bits 16350, f = 1,02 2^-16350: extended;
//   M = 0,01 (e = -6), the same width: bits 16349 would do, but
//     f = 0,34 2^-16349 = 0,68 2^-16350: Weitzahl, for the offsets' bound.
TEST_P(Ansichtsregel, FollowsTheHandCalculation)
{
    const Ansichtsfall& f = GetParam();
    const fraktal::Grenztexte g{f.links, Plus(f.links, f.breiteStelle, f.ziffer), "0", "0"};
    const fraktal::Tiefansicht a(g, 8, 6);
    EXPECT_EQ(fraktal::tief::WaehleZahl(a), f.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ansichtsregel,
    testing::Values(Ansichtsfall{"M05_Breite_1e4000", "0.5", 4000, '1', Zahlwahl::Extended},
                    Ansichtsfall{"M05_Breite_2e4897", "0.5", 4897, '2', Zahlwahl::Extended},
                    Ansichtsfall{"M05_Breite_1e4897", "0.5", 4897, '1', Zahlwahl::Weit},
                    Ansichtsfall{"M003_Breite_5e4899", "0.03", 4899, '5', Zahlwahl::Extended},
                    Ansichtsfall{"M001_Breite_5e4899", "0.01", 4899, '5', Zahlwahl::Weit},
                    Ansichtsfall{"M05_Breite_1e5000", "0.5", 5000, '1', Zahlwahl::Weit}),
    [](const testing::TestParamInfo<Ansichtsfall>& info) { return std::string(info.param.name); });

} // namespace
