#include "pruef/Tieforakel.h"
#include "Orakel.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pruef::tief::Ergebnis;
using pruef::tief::Grenzen;

constexpr long Bits = 128;

// A 1 x 1 picture's pixel at column 0, row 1 stands for c = links + i unten.
Grenzen Bei(const std::string& cRe, const std::string& cIm) { return {cRe, "10", cIm, "10"}; }

struct Handpunkt {
    const char* name;
    int typ;
    const char* cRe;
    const char* cIm;
    std::int32_t itermax;
    Ergebnis soll;
};

// Worked by hand, z_1 = -c:
//   z^2, c = 2.1:  -2.1, 2.31, 3.2361 (|z|^2 = 10.47)
//   z^2, c = 2:    -2, 2, 2, ... (|z|^2 = 4)
//   z^2, c = 3+i:  -3-i (|z|^2 = 10, not above), 5+5i
//   z^d, c = -1:   1, 2, 2^d + 1
//   z^3, c = i:    -i, 0, -i, ...;  z^4, c = 1: -1, 0, -1, ...
//   z^4, c = i:    -i, 1-i, -4-i;   z^5, c = i: -i, -2i, -33i;  z^6, c = i: -i, -1-i, -9i
//   e^z, c = 0:    1, e, e^e (|z|^2 = 229.6);  e^z, c = 1: 0, 0, ...
class Handpunkte : public testing::TestWithParam<Handpunkt> { };

TEST_P(Handpunkte, Anzahl)
{
    const Handpunkt& p = GetParam();
    EXPECT_EQ(pruef::tief::Iteration(Bei(p.cRe, p.cIm), 1, 1, 0, 1, p.typ, p.itermax, Bits),
              p.soll);
    EXPECT_EQ(pruef::tief::Sicher(Bei(p.cRe, p.cIm), 1, 1, 0, 1, p.typ, p.itermax, Bits), p.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Tieforakel, Handpunkte,
    testing::Values(Handpunkt{"Quadrat_c2_1_entkommtBei3", 1, "2.1", "0", 50, {3, false}},
                    Handpunkt{"Quadrat_c2_bleibt", 1, "2", "0", 50, {50, true}},
                    Handpunkt{"Quadrat_c0_bleibt", 1, "0", "0", 50, {50, true}},
                    Handpunkt{"Quadrat_c3_5_entkommtBei1", 1, "3.5", "0", 50, {1, false}},
                    Handpunkt{
                        "Quadrat_3plus1i_genau10_entkommtErstBei2", 1, "3", "1", 50, {2, false}},
                    Handpunkt{"Quadrat_cMinus1_entkommtBei3", 1, "-1", "0", 50, {3, false}},
                    Handpunkt{"Quadrat_Exponentschreibweise", 1, "21E-1", "0e5", 50, {3, false}},
                    Handpunkt{"Kubik_cMinus1_entkommtBei3", 2, "-1", "0", 50, {3, false}},
                    Handpunkt{"Kubik_ci_Zyklus", 2, "0", "1", 50, {50, true}},
                    Handpunkt{"Grad4_cMinus1_entkommtBei3", 3, "-1", "0", 50, {3, false}},
                    Handpunkt{"Grad4_c1_Zyklus", 3, "1", "0", 50, {50, true}},
                    Handpunkt{"Grad4_ci_entkommtBei3", 3, "0", "1", 50, {3, false}},
                    Handpunkt{"Grad5_cMinus1_entkommtBei3", 4, "-1", "0", 50, {3, false}},
                    Handpunkt{"Grad5_ci_entkommtBei3", 4, "0", "1", 50, {3, false}},
                    Handpunkt{"Grad6_cMinus1_entkommtBei3", 5, "-1", "0", 50, {3, false}},
                    Handpunkt{"Grad6_ci_entkommtBei3", 5, "0", "1", 50, {3, false}},
                    Handpunkt{"Exp_c0_entkommtBei3", 6, "0", "0", 50, {3, false}},
                    Handpunkt{"Exp_c0_entkommtImLetztenSchritt", 6, "0", "0", 3, {3, true}},
                    Handpunkt{"Exp_c0_itermax2", 6, "0", "0", 2, {2, true}},
                    Handpunkt{"Exp_c1_Fixpunkt0", 6, "1", "0", 50, {50, true}}),
    pruef::Zeilenname<Handpunkt>);

// A view 40 digits deep around c = 3 + i, where |c|^2 = 10 exactly:
// cRe = 3 + a, a = (i - 1.5) * 1e-40, and cIm = 1 + b, b = (2 - r) * 1e-40.
// z_1 = -c escapes at once when |c|^2 - 10 = 6a + 2b + a^2 + b^2 > 0, else
// z_2 ~ 5 + 5i escapes. 6a + 2b is an odd multiple of 1e-40, never 0.
const Grenzen Tief{
    "2.99999999999999999999999999999999999999985", "3.00000000000000000000000000000000000000025",
    "0.9999999999999999999999999999999999999998", "1.0000000000000000000000000000000000000002"};

// 6a + 2b in units of 1e-40: row 0: -5 1 7 13; row 1: -7 -1 5 11;
// row 2: -9 -3 3 9; row 3: -11 -5 1 7.
constexpr std::int32_t TiefSoll[4][4] = {{2, 1, 1, 1}, {2, 2, 1, 1}, {2, 2, 1, 1}, {2, 2, 1, 1}};

TEST(Tieforakel, TieferAusschnittFolgtDemRaster)
{
    const auto bild = pruef::tief::Bild(Tief, 4, 4, 1, 10);
    ASSERT_EQ(bild.size(), 16u);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 4; ++i) {
            const auto& e = bild[static_cast<std::size_t>(r * 4 + i)];
            ASSERT_TRUE(e.has_value()) << "Zeile " << r << ", Spalte " << i;
            EXPECT_EQ(*e, (Ergebnis{TiefSoll[r][i], false})) << "Zeile " << r << ", Spalte " << i;
        }
}

TEST(Tieforakel, TieferAusschnittBrauchtMehrAlsDieAbstaende)
{
    // Spacing 1e-40 against |z| up to 16: log2(16e40) = 136.9, plus the 64 to spare.
    const long bits = pruef::tief::NoetigeBits(Tief, 4, 4);
    EXPECT_GE(bits, 201);
    EXPECT_LE(bits, 260);
}

TEST(Tieforakel, FlacheAnsichtBrauchtDieMindestgenauigkeit)
{
    EXPECT_EQ(pruef::tief::NoetigeBits({"-2.5", "1.5", "-1.5", "1.5"}, 800, 600), 128);
}

// |z_1|^2 = (3 + 1e-45)^2 + 1: at 128 bits 3 + 1e-45 reads as 3 (half an
// ulp of 3 is 2^-127 > 1e-45), so |z_1|^2 = 10 and the point escapes at 2;
// at 320 bits it reads as above 3 and escapes at 1.
const Grenzen Knapp = Bei("3.000000000000000000000000000000000000000000001", "1");

TEST(Tieforakel, SicherVerwirftWasDieGenauigkeitenUnterscheiden)
{
    EXPECT_EQ(pruef::tief::Iteration(Knapp, 1, 1, 0, 1, 1, 10, 128), (Ergebnis{2, false}));
    EXPECT_EQ(pruef::tief::Iteration(Knapp, 1, 1, 0, 1, 1, 10, 320), (Ergebnis{1, false}));
    EXPECT_EQ(pruef::tief::Sicher(Knapp, 1, 1, 0, 1, 1, 10, 128), std::nullopt);
    // 192 bits resolve 1e-45 next to 3 (an ulp is 2^-190).
    EXPECT_EQ(pruef::tief::Sicher(Knapp, 1, 1, 0, 1, 1, 10, 192), (Ergebnis{1, false}));
}

// A picture with more rows than threads is the pixels one by one.
TEST(Tieforakel, BildIstJedesPixelFuerSich)
{
    const Grenzen g{"-1.5", "2.5", "-1.25", "1.25"};
    constexpr int W = 7, H = 41;
    const auto bild = pruef::tief::Bild(g, W, H, 2, 40);
    ASSERT_EQ(bild.size(), static_cast<std::size_t>(W * H));
    const long bits = pruef::tief::NoetigeBits(g, W, H);
    for (int r = 0; r < H; ++r)
        for (int i = 0; i < W; ++i)
            EXPECT_EQ(bild[static_cast<std::size_t>(r * W + i)],
                      pruef::tief::Sicher(g, W, H, i, r, 2, 40, bits))
                << "Zeile " << r << ", Spalte " << i;
}

struct Flachpunkt {
    const char* name;
    int typ;
    const char* cRe;
    const char* cIm;
    long double re;
    long double im;
};

// Points exact in binary, whose x87 orbit keeps |z|^2 at least 1e-6 of the
// bound away from it: rounding to 64 bits cannot move the count there.
class Flachpunkte : public testing::TestWithParam<Flachpunkt> { };

constexpr std::int32_t FlachItermax = 200;

double KleinsterAbstand(int typ, long double cRe, long double cIm)
{
    const long double schranke = typ == 6 ? 200 : 10;
    long double abstand = INFINITY;
    for (const orakel::Wert& z : orakel::Bahn(FlachItermax, typ, cRe, cIm))
        abstand = std::min(abstand, std::fabs(z.x * z.x + z.y * z.y - schranke) / schranke);
    return static_cast<double>(abstand);
}

TEST_P(Flachpunkte, StimmtMitDemX87OrakelUeberein)
{
    const Flachpunkt& p = GetParam();
    ASSERT_GT(KleinsterAbstand(p.typ, p.re, p.im), 1e-6);
    const orakel::Ergebnis x87 = orakel::Iteration(FlachItermax, p.typ, p.re, p.im);
    EXPECT_EQ(pruef::tief::Sicher(Bei(p.cRe, p.cIm), 1, 1, 0, 1, p.typ, FlachItermax, Bits),
              (Ergebnis{x87.anzahl, x87.gefangen}));
}

INSTANTIATE_TEST_SUITE_P(
    Tieforakel, Flachpunkte,
    testing::Values(Flachpunkt{"Quadrat_innen", 1, "0.5", "0.25", 0.5L, 0.25L},
                    Flachpunkt{"Quadrat_aussen", 1, "-0.5", "0.75", -0.5L, 0.75L},
                    Flachpunkt{"Kubik", 2, "0.375", "0.625", 0.375L, 0.625L},
                    Flachpunkt{"Grad4", 3, "-0.625", "-0.25", -0.625L, -0.25L},
                    Flachpunkt{"Grad5", 4, "0.875", "0.125", 0.875L, 0.125L},
                    Flachpunkt{"Grad6", 5, "0.5", "-0.75", 0.5L, -0.75L},
                    Flachpunkt{"Exp_innen", 6, "-0.5", "1.25", -0.5L, 1.25L},
                    Flachpunkt{"Exp_aussen", 6, "0.25", "-2.5", 0.25L, -2.5L},
                    Flachpunkt{"Quadrat_spaet", 1, "-0.4375", "0.375", -0.4375L, 0.375L},
                    Flachpunkt{"Kubik_spaet", 2, "-0.625", "0.6875", -0.625L, 0.6875L},
                    Flachpunkt{"Grad4_spaet", 3, "-0.75", "0.375", -0.75L, 0.375L},
                    Flachpunkt{"Grad5_spaet", 4, "-0.8125", "0.75", -0.8125L, 0.75L},
                    Flachpunkt{"Grad6_spaet", 5, "-0.9375", "0.4375", -0.9375L, 0.4375L},
                    Flachpunkt{"Exp_spaet", 6, "-1.5", "1.8125", -1.5L, 1.8125L}),
    pruef::Zeilenname<Flachpunkt>);

struct Fehleingabe {
    const char* name;
    Grenzen g;
    int W, H, i, r, typ;
    std::int32_t itermax;
    long bits;
    const char* meldungsteil;
};

class Fehleingaben : public testing::TestWithParam<Fehleingabe> { };

TEST_P(Fehleingaben, WerdenMitDeutscherMeldungAbgelehnt)
{
    const Fehleingabe& f = GetParam();
    try {
        pruef::tief::Iteration(f.g, f.W, f.H, f.i, f.r, f.typ, f.itermax, f.bits);
        FAIL() << "keine Ausnahme";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(f.meldungsteil), std::string::npos) << e.what();
    }
}

const Grenzen Gut{"-2", "2", "-1.5", "1.5"};

INSTANTIATE_TEST_SUITE_P(
    Tieforakel, Fehleingaben,
    testing::Values(
        Fehleingabe{"Komma", {"0,5", "2", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "Dezimalzahl"},
        Fehleingabe{"Leer", {"-2", "", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "rechts"},
        Fehleingabe{"NurPunkt", {"-2", "2", ".", "1"}, 4, 4, 0, 0, 1, 10, Bits, "unten"},
        Fehleingabe{
            "ExponentOhneZiffern", {"-2", "2", "-1", "1e"}, 4, 4, 0, 0, 1, 10, Bits, "oben"},
        Fehleingabe{"Unendlich", {"inf", "2", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "Dezimalzahl"},
        Fehleingabe{
            "Hexadezimal", {"0x1p3", "2", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "Dezimalzahl"},
        Fehleingabe{"Leerzeichen", {" 1", "2", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "Dezimalzahl"},
        Fehleingabe{
            "ZweiPunkte", {"1.2.3", "2", "-1", "1"}, 4, 4, 0, 0, 1, 10, Bits, "Dezimalzahl"},
        Fehleingabe{"TypNull", Gut, 4, 4, 0, 0, 0, 10, Bits, "Funktionstyp"},
        Fehleingabe{"TypSieben", Gut, 4, 4, 0, 0, 7, 10, Bits, "Funktionstyp"},
        Fehleingabe{"BreiteNull", Gut, 0, 4, 0, 0, 1, 10, Bits, "Breite"},
        Fehleingabe{"SpalteNegativ", Gut, 4, 4, -1, 0, 1, 10, Bits, "Spalte"},
        Fehleingabe{"SpalteJenseits", Gut, 4, 4, 5, 0, 1, 10, Bits, "Spalte"},
        Fehleingabe{"ZeileJenseits", Gut, 4, 4, 0, 5, 1, 10, Bits, "Zeile"},
        Fehleingabe{"ItermaxNull", Gut, 4, 4, 0, 0, 1, 0, Bits, "itermax"},
        Fehleingabe{"NullBit", Gut, 4, 4, 0, 0, 1, 10, 0, "Genauigkeit"}),
    pruef::Zeilenname<Fehleingabe>);

TEST(Tieforakel, AnsichtOhneAbstandWirdAbgelehnt)
{
    EXPECT_THROW(pruef::tief::NoetigeBits({"1", "1e0", "-1", "1"}, 4, 4), std::invalid_argument);
    EXPECT_THROW(pruef::tief::Bild({"1", "1e0", "-1", "1"}, 4, 4, 1, 10), std::invalid_argument);
}

} // namespace
