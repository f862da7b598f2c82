/*
 * Checks Iteration against orbits worked out by hand: the return value says whether the point
 * counts as captured, and the out-parameter receives the number of steps. A point is captured
 * whenever the loop reaches itermax, even if it escapes in that last step. Escape needs |z|^2
 * strictly above the bound, which is 10 for the powers and 200 for the exponential. Further suites
 * check that an invalid itermax or type throws Parameterfehler and that FunktionstypAusNummer
 * accepts only 1 to 6.
 */
#include "fraktal/Iteration.h"

#include "fraktal/Fehler.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace fraktal {
namespace {

// anzahl is the expected step count and gefangen the expected return value of Iteration.
struct Fall {
    const char* name;
    Funktionstyp typ;
    std::int32_t itermax;
    long double cRe;
    long double cIm;
    std::int32_t anzahl;
    bool gefangen;
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class IterationFall : public testing::TestWithParam<Fall> { };

TEST_P(IterationFall, CountsAndDecides)
{
    const Fall& f = GetParam();
    // Starts at -1, which no expected count can be, so a call that never writes the count fails
    // the second check.
    std::int32_t anzahl = -1;
    // The arguments are itermax, type, the count as out-parameter, then the real and imaginary
    // parts of c.
    EXPECT_EQ(Iteration(f.itermax, f.typ, anzahl, f.cRe, f.cIm), f.gefangen);
    EXPECT_EQ(anzahl, f.anzahl);
}

// Orbits worked by hand.
const Fall Faelle[] = {
    // z stays 0.
    {"Grad2_COrigin_StaysAtZero", Funktionstyp::Grad2, 100, 0, 0, 100, true},
    {"Grad6_COrigin_StaysAtZero", Funktionstyp::Grad6, 37, 0, 0, 37, true},
    // 0 -> -2 -> 2 -> 2 ...
    {"Grad2_CTwo_FixedPointAfterTwoSteps", Funktionstyp::Grad2, 100, 2, 0, 100, true},
    // 0 -> -2,1 -> 2,31 -> 3,2361; 10,47 > 10 after step 3.
    {"Grad2_CTwoPointOne_EscapesInStepThree", Funktionstyp::Grad2, 100, 2.1L, 0, 3, false},
    {"Grad2_CTwoPointOne_EscapeInLastStepIsGefangen", Funktionstyp::Grad2, 3, 2.1L, 0, 3, true},
    {"Grad2_CTwoPointOne_StopsAtItermaxBeforeEscape", Funktionstyp::Grad2, 2, 2.1L, 0, 2, true},
    // 0 -> 1 -> e -> e^e = 15,15; 229,6 > 200 after step 3.
    {"Exponential_COrigin_EscapesInStepThree", Funktionstyp::Exponential, 100, 0, 0, 3, false},
    // z1 = -c with |c|^2 = 10 exactly: no escape; z2 = 5 + 5i escapes.
    {"Grad2_AbsSquareEqualsBoundDoesNotEscape", Funktionstyp::Grad2, 100, 3, 1, 2, false},
    {"Grad2_AbsSquareEqualsBoundImaginary", Funktionstyp::Grad2, 100, 1, 3, 2, false},
    // z1 = e^0 - c = 10 - 10i, |z1|^2 = 200 exactly: no escape; z2 is huge.
    {"Exponential_AbsSquareEqualsBoundDoesNotEscape", Funktionstyp::Exponential, 100, -9, 10, 2,
     false},
    // z1 = -c, |z1|^2 = 10,0001 > 10.
    {"Grad3_EscapesInFirstStep", Funktionstyp::Grad3, 100, 3, 1.00001L, 1, false},
    // z^3: 0 -> -2,1 -> -9,261 - 2,1 = -11,361.
    {"Grad3_CTwoPointOne_EscapesInStepTwo", Funktionstyp::Grad3, 100, 2.1L, 0, 2, false},
    // z^4 at c = 1: 0 -> -1 -> 0 -> -1 ...
    {"Grad4_COne_Cycles", Funktionstyp::Grad4, 50, 1, 0, 50, true},
    // z^5 at c = i: 0 -> -i -> (-i)^5 - i = -2i, |z|^2 = 4; (-2i)^5 - i = -33i.
    {"Grad5_CImaginaryUnit_EscapesInStepThree", Funktionstyp::Grad5, 100, 0, 1, 3, false},
    // z^6 at c = 1,5: 0 -> -1,5 -> 11,390625 - 1,5 = 9,890625, |z|^2 = 97,8.
    {"Grad6_COnePointFive_EscapesInStepTwo", Funktionstyp::Grad6, 100, 1.5L, 0, 2, false},
    // A single step is always the last one.
    {"Itermax1_FarOutsideIsGefangen", Funktionstyp::Grad2, 1, 100, 100, 1, true},
    {"Itermax1_InsideIsGefangen", Funktionstyp::Grad2, 1, 0, 0, 1, true},
    {"Itermax1_ExponentialIsGefangen", Funktionstyp::Exponential, 1, 50, -50, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Handgerechnet, IterationFall, testing::ValuesIn(Faelle),
                         pruef::Zeilenname<Fall>);

// meldung compares the message text exactly; the type rows leave it null and check only the
// exception type.
struct Ungueltig {
    const char* name;
    std::int32_t itermax;
    std::int32_t typ;
    const char* meldung; // nullptr: only the exception type is checked
};

void PrintTo(const Ungueltig& f, std::ostream* os) { *os << f.name; }

class IterationUngueltig : public testing::TestWithParam<Ungueltig> { };

TEST_P(IterationUngueltig, ThrowsParameterfehler)
{
    const Ungueltig& f = GetParam();
    std::int32_t anzahl = 0;
    try {
        // Out-of-range numbers are cast directly to Funktionstyp, so Iteration itself must reject
        // them and not only FunktionstypAusNummer.
        Iteration(f.itermax, static_cast<Funktionstyp>(f.typ), anzahl, 0, 0);
        // An exception of any type other than Parameterfehler is not caught here, and gtest
        // reports it as a failure of this test.
        FAIL() << "no exception";
    } catch (const Parameterfehler& e) {
        if (f.meldung) {
            EXPECT_STREQ(e.what(), f.meldung);
        }
    }
}

// Each row has exactly one bad argument. The itermax rows use types 1 and 6, which
// FunktionstypNummer accepts, and the type rows use itermax 10. INT32_MIN checks the lowest
// possible value.
const Ungueltig UngueltigeFaelle[] = {
    {"ItermaxZero", 0, 1, "itermax muss mindestens 1 sein"},
    {"ItermaxNegative", -5, 1, "itermax muss mindestens 1 sein"},
    {"ItermaxMostNegative", INT32_MIN, 6, "itermax muss mindestens 1 sein"},
    {"TypeZero", 10, 0, nullptr},
    {"TypeSeven", 10, 7, nullptr},
    {"TypeNegative", 10, -1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Parameter, IterationUngueltig, testing::ValuesIn(UngueltigeFaelle),
                         pruef::Zeilenname<Ungueltig>);

struct Nummer {
    const char* name;
    std::int32_t nummer;
    bool gueltig;
};

class FunktionstypNummer : public testing::TestWithParam<Nummer> { };

TEST_P(FunktionstypNummer, OneToSixOnly)
{
    const Nummer& n = GetParam();
    // A valid number must come back unchanged as the enum's underlying value; an invalid one must
    // throw.
    if (n.gueltig)
        EXPECT_EQ(static_cast<std::int32_t>(FunktionstypAusNummer(n.nummer)), n.nummer);
    else
        EXPECT_THROW(FunktionstypAusNummer(n.nummer), Parameterfehler);
}

// Covers both ends of the valid range, 1 and 6, and the neighbours just outside it: 0, 7 and -1.
INSTANTIATE_TEST_SUITE_P(Nummern, FunktionstypNummer,
                         testing::Values(Nummer{"Zero", 0, false}, Nummer{"One", 1, true},
                                         Nummer{"Six", 6, true}, Nummer{"Seven", 7, false},
                                         Nummer{"MinusOne", -1, false}),
                         pruef::Zeilenname<Nummer>);

} // namespace
} // namespace fraktal
