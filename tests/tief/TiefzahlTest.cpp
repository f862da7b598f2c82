// Numbers of any length: their texts, the exact reading of bounds, the rule
// that sends a view to the deep renderer, and the texts of deep bounds.

#include "fraktal/Tiefzahl.h"
#include "fraktal/Fehler.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zahltext.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

namespace {

using fraktal::Grenztexte;
using fraktal::Tiefzahl;

struct Textfall {
    const char* name;
    long double wert;
};

void PrintTo(const Textfall& f, std::ostream* os) { *os << f.name; }

class FuenfzehnStellen : public testing::TestWithParam<Textfall> { };

// The deep texts take over where the extended ones end: with 15 digits
// both write the same.
TEST_P(FuenfzehnStellen, AsTheExtendedText)
{
    // Tiefzahl(w, 64) reads w at 64 bits, enough to hold the extended value exactly, so any
    // difference comes from writing the text and not from converting w.
    const long double w = GetParam().wert;
    // Both separators are tried, so the separator argument is honoured by both writers and is not
    // taken from a fixed locale.
    for (const char* trenner : {",", "."})
        EXPECT_EQ(Tiefzahl(w, 64).Text(15, trenner), fraktal::ZahlZuText(w, trenner)) << trenner;
}

// The cases cover sign, zero, values on either side of 1e15, 1e300 / 3 and 3e-4000, which lies
// below the double range but inside the extended one.
INSTANTIATE_TEST_SUITE_P(
    Werte, FuenfzehnStellen,
    testing::Values(Textfall{"eins", 1}, Textfall{"minus_anderthalb", -1.5L},
                    Textfall{"fuenf_sechstel", -5.0L / 6}, Textfall{"null", 0},
                    Textfall{"gross", 1e20L}, Textfall{"klein", 1.5e-5L},
                    Textfall{"zehntausendstel", 1e-4L}, Textfall{"fast_1e15", 999999999999999.0L},
                    Textfall{"1e15", 1e15L}, Textfall{"drittel_1e300", 1e300L / 3},
                    Textfall{"winzig", 3e-4000L}),
    [](const testing::TestParamInfo<Textfall>& info) { return std::string(info.param.name); });

// One text, read with '.' at 400 bits, and the text expected when it is written with stellen
// significant digits and ','.
struct Stellenfall {
    const char* name;
    const char* text; // read at 400 bits
    int stellen;
    const char* soll;
};

void PrintTo(const Stellenfall& f, std::ostream* os) { *os << f.name; }

class VieleStellen : public testing::TestWithParam<Stellenfall> { };

TEST_P(VieleStellen, WritesTheGeneralFormat)
{
    const Stellenfall& f = GetParam();
    // The text is read with '.' and written with ',', so every case also checks that the separator
    // is swapped. For "123456", 3 digits give "1,23e+05" while 6 keep it whole, and trailing zeros
    // are dropped, as "endnullen" shows.
    EXPECT_EQ(Tiefzahl::AusText(f.text, ".", 400).Text(f.stellen, ","), f.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, VieleStellen,
    testing::Values(Stellenfall{"drittel_20", "0.33333333333333333333333333333333", 20,
                                "0,33333333333333333333"},
                    Stellenfall{"gerundet_5", "6.66666666e-31", 5, "6,6667e-31"},
                    Stellenfall{"wissenschaftlich_3", "123456", 3, "1,23e+05"},
                    Stellenfall{"ganz_6", "123456", 6, "123456"},
                    Stellenfall{"endnullen", "0.25000000000000000000000000", 30, "0,25"},
                    Stellenfall{"tief_40", "-0.7436438870371587000000000000000000000123456", 40,
                                "-0,7436438870371587000000000000000000000123"},
                    Stellenfall{"exponent_vierstellig", "1.5e-1234", 25, "1,5e-1234"}),
    [](const testing::TestParamInfo<Stellenfall>& info) { return std::string(info.param.name); });

// The input has spaces around it, ',' as separator and a capital E. It must equal MPFR's own
// reading of the same digits at 300 bits exactly, so AusText rounds only once, at the target
// precision.
TEST(Tiefzahl, ReadsTheEditGrammarExactlyAtItsPrecision)
{
    mpfr_t soll;
    mpfr_init2(soll, 300);
    mpfr_set_str(soll, "-0.12345678901234567890123456789012345678901234567890e-7", 10, MPFR_RNDN);
    const Tiefzahl z =
        Tiefzahl::AusText("  -0,12345678901234567890123456789012345678901234567890E-7 ", ",", 300);
    EXPECT_EQ(mpfr_cmp(z.Roh(), soll), 0);
    mpfr_clear(soll);
    // The rejected inputs are: empty, two separators, letters, an exponent without digits, a
    // doubled sign, and "1.5", because the separator here is ','. Each message quotes the input as
    // it was given.
    for (const char* falsch : {"", "1,2,3", "abc", "1e", "--1", "1.5"}) {
        try {
            (void)Tiefzahl::AusText(falsch, ",", 100);
            ADD_FAILURE() << "accepted '" << falsch << "'";
        } catch (const fraktal::Konvertierungsfehler& e) {
            EXPECT_EQ(e.Meldung(),
                      std::string("'") + falsch + "' ist kein gültiger Gleitkommawert");
        }
    }
}

// Bounds as texts, and whether RasterGenau is expected to answer true for them on an 800 x 600
// grid.
struct Regelfall {
    const char* name;
    Grenztexte grenzen;
    bool genau;
};

void PrintTo(const Regelfall& f, std::ostream* os) { *os << f.name; }

class Raster : public testing::TestWithParam<Regelfall> { };

TEST_P(Raster, SwitchesAtTheDerivedEdge)
{
    // With the edges derived below, a width of 8.4e-13 gives true and 8.3e-13 gives false. A zero
    // width and bounds beyond the extended range give true, and bounds that differ only past
    // extended precision give false.
    EXPECT_EQ(fraktal::RasterGenau(GetParam().grenzen, 800, 600), GetParam().genau);
}

// The edge on an axis from 1 to 1 + w with N points: w / (8N) = 2^-64 (3N + 8) (1 + w),
// so w = 8N (3N + 8) 2^-64 nearly: 8,3545e-13 for N = 800, 4,7046e-13 for N = 600.
INSTANTIATE_TEST_SUITE_P(
    Ansichten, Raster,
    testing::Values(Regelfall{"start", {"-1.5", "2.5", "-1.5", "1.5"}, true},
                    Regelfall{"breite_knapp_darueber", {"1", "1.00000000000084", "-1", "2"}, true},
                    Regelfall{"breite_knapp_darunter", {"1", "1.00000000000083", "-1", "2"}, false},
                    Regelfall{"hoehe_knapp_darueber", {"-1", "2", "1", "1.000000000000471"}, true},
                    Regelfall{"hoehe_knapp_darunter", {"-1", "2", "1", "1.000000000000470"}, false},
                    Regelfall{"breite_null", {"0.5", "0.5", "-1", "1"}, true},
                    Regelfall{"gleich_im_extended_verschieden_genau",
                              {"0.5", "0.5000000000000000000000000001", "-1", "1"},
                              false},
                    Regelfall{"ueberlauf", {"1e5000", "2e5000", "-1", "1"}, true},
                    Regelfall{"gespiegelt_tief",
                              {"0.1000000000000000001", "0.1", "0.2", "0.2000000000000000001"},
                              false}),
    [](const testing::TestParamInfo<Regelfall>& info) { return std::string(info.param.name); });

TEST(Tiefansicht, ResolvesTheSpacingWithGuardBits)
{
    // The width is 4e-100, so the spacing over 800 columns is 5e-103.
    const fraktal::Tiefansicht a(
        {"0.25", "0.25" + std::string(97, '0') + "4", "0", "0." + std::string(98, '0') + "3"}, 800,
        600);
    // The spacing 5e-103 against 0,25: about 340 bits, and 80 more.
    EXPECT_GE(a.Bits(), 335 + 80);
    EXPECT_LE(a.Bits(), 345 + 80);
    // Column 400 of 800 lies in the middle, exactly.
    const Tiefzahl mitte =
        Tiefzahl::AusText("0.25" + std::string(97, '0') + "2", ".", a.Bits() + 64);
    // The column is also raised by 64 bits before the subtraction, so that the difference is taken
    // without loss.
    Tiefzahl abstand = a.Spalte(400).MitBits(a.Bits() + 64) - mitte;
    // Scaling by 2^(Bits - 4) turns the check into |Spalte(400) - mitte| <= 16 * 2^-Bits. In other
    // words, the column sits within 16 units of the view's last bit.
    mpfr_mul_2si(abstand.Roh(), abstand.Roh(), a.Bits() - 4, MPFR_RNDN);
    EXPECT_LE(mpfr_cmpabs_ui(abstand.Roh(), 1), 0);
}

// A value, the pixel spacing at that value, and the expected text written with ','.
struct Grenztextfall {
    const char* name;
    const char* wert;
    const char* abstand;
    const char* soll; // with ','
};

void PrintTo(const Grenztextfall& f, std::ostream* os) { *os << f.name; }

class Grenztext : public testing::TestWithParam<Grenztextfall> { };

TEST_P(Grenztext, HoldsTheViewToAThousandthOfAPixel)
{
    const Grenztextfall& f = GetParam();
    // The value is read at 4000 bits, so that its own reading adds no error. The spacing only sets
    // a scale, so 64 bits are enough for it.
    const Tiefzahl wert = Tiefzahl::AusText(f.wert, ".", 4000);
    const Tiefzahl abstand = Tiefzahl::AusText(f.abstand, ".", 64);
    EXPECT_EQ(fraktal::Grenztext(wert, abstand, ","), f.soll);
    // In either locale the text reads back within abstand / 1000.
    for (const char* trenner : {",", "."}) {
        const std::string text = fraktal::Grenztext(wert, abstand, trenner);
        const Tiefzahl zurueck = Tiefzahl::AusText(text, trenner, 4000);
        // The test passes when |zurueck - wert| * 1000 <= abstand. For "start", "-1,5" reads back
        // exactly, well within 0.005 / 1000.
        const Tiefzahl fehler = (zurueck - wert).Betrag() * 1000L;
        EXPECT_FALSE(abstand < fehler) << text;
    }
}

// The digit count grows as the spacing shrinks: a spacing of 0.0008333 leaves 15 significant
// digits, 1.5e-40 leaves 43, and zero is written as "0" even against a spacing of 1e-100.
INSTANTIATE_TEST_SUITE_P(
    Werte, Grenztext,
    testing::Values(Grenztextfall{"start", "-1.5", "0.005", "-1,5"},
                    Grenztextfall{"fuenf_sechstel", "-0.83333333333333333333333333333333",
                                  "0.0008333", "-0,833333333333333"},
                    Grenztextfall{"zoom_1e13", "0.74364388703715871234567", "1.5e-16",
                                  "0,7436438870371587123"},
                    Grenztextfall{"tief_1e40", "0.123456789012345678901234567890123456789012345678",
                                  "1.5e-40", "0,1234567890123456789012345678901234567890123"},
                    Grenztextfall{"null", "0", "1e-100", "0"}),
    [](const testing::TestParamInfo<Grenztextfall>& info) { return std::string(info.param.name); });

} // namespace
