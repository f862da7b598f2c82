/*
 * Tests conversion between text and numbers. TextZuZahl reads a long double with a given decimal
 * separator, TextZuGanzzahl reads a 32-bit integer in decimal or with a hexadecimal prefix, and
 * ZahlZuText and GanzzahlZuText write them. Floating-point tables are written with placeholder
 * separators, and MitTrenner expands them for both "," and ".", so every case runs twice. Refused
 * texts must throw Konvertierungsfehler, whose message quotes the input whole. A round trip checks
 * that text written, read and written again is unchanged.
 */
#include "fraktal/Zahltext.h"

#include "fraktal/Fehler.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

namespace fraktal {
namespace {

// Texts are written with ',' for the separator in use and '~' for the other
// one; each table runs with "," and with ".".
std::string MitTrenner(std::string_view muster, const std::string& trenner)
{
    // Any trenner other than "," makes "," the other separator, so with "." the pattern "1~5"
    // becomes "1,5".
    const std::string anderer = trenner == "," ? "." : ",";
    std::string text;
    for (char z : muster) {
        if (z == ',')
            text += trenner;
        else if (z == '~')
            text += anderer;
        else
            text += z;
    }
    return text;
}

struct Trenner {
    const char* name;
    const char* zeichen;
};

const Trenner Trennzeichen[] = {{"Komma", ","}, {"Punkt", "."}};

struct Gelesen {
    const char* name;
    const char* text;
    long double wert;
};

void PrintTo(const Gelesen& g, std::ostream* os) { *os << g.name; }

class TextZuZahlGueltig : public testing::TestWithParam<std::tuple<Gelesen, Trenner>> { };

TEST_P(TextZuZahlGueltig, GivesTheValue)
{
    const auto& [g, t] = GetParam();
    const long double wert = TextZuZahl(MitTrenner(g.text, t.zeichen), t.zeichen);
    EXPECT_EQ(wert, g.wert);
    // EXPECT_EQ counts -0 and +0 as equal, so only the sign bit tells NegativeZero apart.
    EXPECT_EQ(std::signbit(wert), std::signbit(g.wert));
}

// Blanks may stand at both ends, and the separator may lead, trail or stand alone. 1e-5000
// underflows to zero instead of being refused, whereas 1e99999 among the refused texts overflows.
// LargestValue must read back as exactly LDBL_MAX.
const Gelesen GueltigeTexte[] = {
    {"NegativeDecimal", "-1,5", -1.5L},
    {"BlanksAround", "  2,5  ", 2.5L},
    {"PlusSign", "+1", 1.0L},
    {"OnlyFraction", ",5", 0.5L},
    {"SeparatorAtEnd", "5,", 5.0L},
    {"SeparatorAlone", ",", 0.0L},
    {"NegativeZero", "-0", -0.0L},
    {"Exponent", "1e3", 1000.0L},
    {"CapitalNegativeExponent", "1E-3", 1e-3L},
    {"SignedExponentWithFraction", "1,5e+2", 150.0L},
    {"FractionThenExponent", " -0,000001E+3 ", -1e-3L},
    {"OneTenth", "0,1", 0.1L},
    {"ManyDigitsRoundCorrectly", "123456789012345678901234567890",
     123456789012345678901234567890.0L},
    {"LargestValue", "1,18973149535723176502e4932", LDBL_MAX},
    {"DenormalValue", "1e-4940", 1e-4940L},
    {"UnderflowToZero", "1e-5000", 0.0L},
    {"LeadingZeros", "007,250", 7.25L},
};

// The template argument is wrapped in parentheses so that its comma does not split the macro's
// arguments.
INSTANTIATE_TEST_SUITE_P(Texte, TextZuZahlGueltig,
                         testing::Combine(testing::ValuesIn(GueltigeTexte),
                                          testing::ValuesIn(Trennzeichen)),
                         (pruef::Zeilenname<Gelesen, Trenner>));

// A text that must be refused. The integer table passes it unchanged, without MitTrenner, so "1.5"
// stays literal there.
struct Verweigert {
    const char* name;
    const char* text;
};

void PrintTo(const Verweigert& v, std::ostream* os) { *os << v.name; }

class TextZuZahlUngueltig : public testing::TestWithParam<std::tuple<Verweigert, Trenner>> { };

TEST_P(TextZuZahlUngueltig, ThrowsWithTheText)
{
    const auto& [v, t] = GetParam();
    const std::string text = MitTrenner(v.text, t.zeichen);
    try {
        TextZuZahl(text, t.zeichen);
        ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const Konvertierungsfehler& e) {
        // The message is the input in single quotes followed by a fixed phrase, compared here
        // through what().
        EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

// A leading tab is refused although leading blanks are allowed. "1~5" uses the separator not in
// use. 1,2e4932 lies just above LDBL_MAX, about 1.1897e4932.
const Verweigert UngueltigeZahltexte[] = {
    {"Empty", ""},
    {"Blank", " "},
    {"Letters", "abc"},
    {"OtherSeparator", "1~5"},
    {"TwoSeparators", "1,5,"},
    {"ExponentWithoutDigits", "1e"},
    {"ExponentSignWithoutDigits", "1e+"},
    {"ExponentAlone", "e5"},
    {"DoubleSign", "--1"},
    {"SignAlone", "-"},
    {"BlankInside", "1 5"},
    {"BlankAfterSign", "- 1"},
    {"TooLarge", "1e99999"},
    {"JustAboveLargest", "1,2e4932"},
    {"Nan", "nan"},
    {"Infinity", "inf"},
    {"Hexadecimal", "0x10"},
    {"TrailingLetter", "1,5x"},
    {"Tab", "\t1"},
};

INSTANTIATE_TEST_SUITE_P(Texte, TextZuZahlUngueltig,
                         testing::Combine(testing::ValuesIn(UngueltigeZahltexte),
                                          testing::ValuesIn(Trennzeichen)),
                         (pruef::Zeilenname<Verweigert, Trenner>));

struct Ganz {
    const char* name;
    const char* text;
    std::int32_t wert;
};

void PrintTo(const Ganz& g, std::ostream* os) { *os << g.name; }

class TextZuGanzzahlGueltig : public testing::TestWithParam<Ganz> { };

TEST_P(TextZuGanzzahlGueltig, GivesTheValue)
{
    EXPECT_EQ(TextZuGanzzahl(GetParam().text), GetParam().wert);
}

// A hexadecimal number may take the prefix $, x, X or 0x, and the sign goes before the prefix.
// -2147483648 is accepted although its magnitude is not an int32.
INSTANTIATE_TEST_SUITE_P(
    Texte, TextZuGanzzahlGueltig,
    testing::Values(Ganz{"Plain", "100", 100}, Ganz{"LeadingBlankAndMinus", " -7", -7},
                    Ganz{"Plus", "+5", 5}, Ganz{"Zero", "0", 0}, Ganz{"DollarHex", "$1F", 31},
                    Ganz{"XHex", "x1f", 31}, Ganz{"CapitalXHex", "X10", 16},
                    Ganz{"ZeroXHex", "0x1F", 31}, Ganz{"NegativeDollarHex", "-$10", -16},
                    Ganz{"Largest", "2147483647", 2147483647},
                    Ganz{"Smallest", "-2147483648", INT32_MIN},
                    Ganz{"LargestHex", "$7FFFFFFF", 2147483647}, Ganz{"LeadingZeros", "0010", 10}),
    pruef::Zeilenname<Ganz>);

// The message carries the text whole, a NUL and what follows it included;
// what() is a C string and ends there.
void ErwarteGanzeMeldung(const auto& lesen, const std::string& nach)
{
    // The explicit length 3 keeps the embedded NUL: the text is '1', NUL, '5'.
    const std::string text("1\0"
                           "5",
                           3);
    try {
        lesen(text);
        ADD_FAILURE() << "accepted";
    } catch (const Konvertierungsfehler& e) {
        EXPECT_EQ(e.Meldung(), "'" + text + nach);
        // The opening quote plus three characters of text give the 4, and nach supplies the
        // closing quote and the phrase.
        EXPECT_EQ(e.Meldung().size(), 4 + nach.size());
        // Vor, Eingabe and Nach split the message into the opening quote, the input with its NUL,
        // and the rest.
        EXPECT_EQ(e.Vor(), "'");
        EXPECT_EQ(e.Eingabe(), text);
        EXPECT_EQ(e.Nach(), nach);
        // what() ends at the NUL, so it shows only the quote and the '1'.
        EXPECT_STREQ(e.what(), "'1");
    }
}

TEST(Konvertierungsfehler, CarriesTheWholeTextPastANul)
{
    ErwarteGanzeMeldung([](const std::string& t) { TextZuZahl(t, ","); },
                        "' ist kein gültiger Gleitkommawert");
    ErwarteGanzeMeldung([](const std::string& t) { TextZuGanzzahl(t); },
                        "' ist kein gültiger Integerwert");
}

class TextZuGanzzahlUngueltig : public testing::TestWithParam<Verweigert> { };

TEST_P(TextZuGanzzahlUngueltig, ThrowsWithTheText)
{
    const std::string text = GetParam().text;
    try {
        TextZuGanzzahl(text);
        ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const Konvertierungsfehler& e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Integerwert");
    }
}

// A trailing blank is refused, unlike a leading one. "1F" lacks a prefix, "$-1" has its sign after
// the prefix, and $80000000 exceeds the int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Texte, TextZuGanzzahlUngueltig,
    testing::Values(Verweigert{"Empty", ""}, Verweigert{"Blank", " "},
                    Verweigert{"TrailingBlank", "1 "}, Verweigert{"TooLarge", "2147483648"},
                    Verweigert{"TooSmall", "-2147483649"}, Verweigert{"Decimal", "1.5"},
                    Verweigert{"DollarAlone", "$"}, Verweigert{"ZeroXAlone", "0x"},
                    Verweigert{"Exponent", "1e3"}, Verweigert{"DoubleSign", "--1"},
                    Verweigert{"SignAfterDollar", "$-1"}, Verweigert{"HexDigitWithoutPrefix", "1F"},
                    Verweigert{"HexTooLarge", "$80000000"},
                    Verweigert{"Huge", "99999999999999999999999"}),
    pruef::Zeilenname<Verweigert>);

struct Geschrieben {
    const char* name;
    long double wert;
    const char* text;
};

void PrintTo(const Geschrieben& g, std::ostream* os) { *os << g.name; }

class ZahlZuTextFall : public testing::TestWithParam<std::tuple<Geschrieben, Trenner>> { };

TEST_P(ZahlZuTextFall, WritesFifteenSignificantDigits)
{
    const auto& [g, t] = GetParam();
    EXPECT_EQ(ZahlZuText(g.wert, t.zeichen), MitTrenner(g.text, t.zeichen));
}

// Fifteen significant digits, rounded, so -5/6 ends in 3 and 2/3 ends in 7. In these cases
// 123456789012345 and 0,0001 are fixed, while 16 digits and 1e-05 switch to scientific form.
// 1e4000 needs the extended exponent range.
const Geschrieben Zahlen[] = {
    {"NegativeDecimal", -1.5L, "-1,5"},
    {"One", 1.0L, "1"},
    {"Zero", 0.0L, "0"},
    {"OneTenth", 0.1L, "0,1"},
    {"FiveSixthsRounded", -5.0L / 6, "-0,833333333333333"},
    {"TwoThirdsRoundedUp", 2.0L / 3, "0,666666666666667"},
    {"FifteenDigitsFixed", 123456789012345.0L, "123456789012345"},
    {"SixteenDigitsScientific", 1234567890123456.0L, "1,23456789012346e+15"},
    {"LargeScientific", 1e20L, "1e+20"},
    {"SmallFixed", 0.0001L, "0,0001"},
    {"SmallScientific", 0.00001L, "1e-05"},
    {"HugeExponent", 1e4000L, "1e+4000"},
};

INSTANTIATE_TEST_SUITE_P(Zahlen, ZahlZuTextFall,
                         testing::Combine(testing::ValuesIn(Zahlen),
                                          testing::ValuesIn(Trennzeichen)),
                         (pruef::Zeilenname<Geschrieben, Trenner>));

struct Rundreise {
    const char* name;
    long double wert;
};

void PrintTo(const Rundreise& r, std::ostream* os) { *os << r.name; }

class ZahlTextRundreise : public testing::TestWithParam<std::tuple<Rundreise, Trenner>> { };

// Reading the text back gives the value of its 15 digits, whose text is the
// same again.
TEST_P(ZahlTextRundreise, ReadsBackToTheSameText)
{
    const auto& [r, t] = GetParam();
    const std::string text = ZahlZuText(r.wert, t.zeichen);
    const long double gelesen = TextZuZahl(text, t.zeichen);
    // Only 15 digits were written, so the value read back may differ from r.wert, but writing it
    // again must give the same text.
    EXPECT_EQ(ZahlZuText(gelesen, t.zeichen), text);
    const long double abstand = std::fabs(gelesen - r.wert);
    // Rounding to 15 significant digits moves a value by at most half a unit in the 15th digit,
    // about 5e-15 of its magnitude.
    EXPECT_LE(abstand, 5e-15L * std::fabs(r.wert)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Werte, ZahlTextRundreise,
    testing::Combine(
        testing::Values(Rundreise{"OneThird", 1.0L / 3}, Rundreise{"Pi", 3.14159265358979323846L},
                        Rundreise{"MinusFiveSixths", -5.0L / 6}, Rundreise{"Tiny", -1e-300L},
                        Rundreise{"Huge", 7e4000L}, Rundreise{"Largest", LDBL_MAX},
                        Rundreise{"SmallestNormal", LDBL_MIN},
                        Rundreise{"SmallestDenormal",
                                  std::numeric_limits<long double>::denorm_min()},
                        Rundreise{"ZoomStep", 0.7436L - 0.0000123L}, Rundreise{"Integer", 600.0L}),
        testing::ValuesIn(Trennzeichen)),
    (pruef::Zeilenname<Rundreise, Trenner>));

TEST(GanzzahlZuText, WritesPlainDecimal)
{
    EXPECT_EQ(GanzzahlZuText(100), "100");
    EXPECT_EQ(GanzzahlZuText(-7), "-7");
    // The smallest int32 must be written in full, although its magnitude has no positive int32.
    EXPECT_EQ(GanzzahlZuText(INT32_MIN), "-2147483648");
}

} // namespace
} // namespace fraktal
