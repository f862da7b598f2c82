#include "fraktal/Gleitkomma.h"

#include "Pruefbilder.h"
#include "fraktal/Fehler.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/ZeichnenEinfach.h"

#include "pruef/Aufzeichnung.h"

#include "pruef/Tabellen.h"

#include "pruef/Ansicht.h"

#include "pruef/Renderer.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>
#include <string>

namespace fraktal {
namespace {

struct Flags {
    const char* name;
    int flags;
    const char* meldung; // nullptr: no error
};

void PrintTo(const Flags& f, std::ostream* os) { *os << f.name; }

class Flagpruefung : public testing::TestWithParam<Flags> { };

TEST_P(Flagpruefung, ThrowsTheMessageOfTheWorstFlag)
{
    const Flags& f = GetParam();
    LoescheGleitkommafehler();
    std::feraiseexcept(f.flags);
    if (f.meldung == nullptr) {
        EXPECT_NO_THROW(PruefeGleitkommafehler());
        return;
    }
    try {
        PruefeGleitkommafehler();
        ADD_FAILURE() << "no exception";
    } catch (const Gleitkommafehler& e) {
        EXPECT_STREQ(e.what(), f.meldung);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Flagpruefung,
    testing::Values(Flags{"None", 0, nullptr},
                    Flags{"UnderflowAndInexactAreSilent", FE_UNDERFLOW | FE_INEXACT, nullptr},
                    Flags{"Overflow", FE_OVERFLOW, "Gleitkommaüberlauf"},
                    Flags{"DivisionByZero", FE_DIVBYZERO, "Gleitkommadivision durch Null"},
                    Flags{"Invalid", FE_INVALID, "Ungültige Gleitkommaoperation"},
                    Flags{"OverflowBeforeInvalid", FE_OVERFLOW | FE_INVALID, "Gleitkommaüberlauf"},
                    Flags{"DivisionBeforeInvalid", FE_DIVBYZERO | FE_INVALID,
                          "Gleitkommadivision durch Null"}),
    pruef::Zeilenname<Flags>);

TEST(Gleitkomma, ClearingForgetsEarlierFlags)
{
    std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    LoescheGleitkommafehler();
    EXPECT_NO_THROW(PruefeGleitkommafehler());
}

using pruef::Renderer;
using pruef::Renderer_;

struct Fehlerfall {
    const char* name;
    int W;
    int H;
    long double links, rechts, unten, oben;
    const char* meldung;
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class Zeichenfehler : public testing::TestWithParam<std::tuple<Renderer, Fehlerfall>> { };

// Each of these fails before the first pixel: in the steps or, for an
// enormous c, in the first point's |z|^2.
TEST_P(Zeichenfehler, EndsTheDrawingBeforeAnyPixel)
{
    const auto& [renderer, f] = GetParam();
    Zeichenparameter p = pruef::Standardansicht();
    p.links = f.links;
    p.rechts = f.rechts;
    p.unten = f.unten;
    p.oben = f.oben;
    pruef::Aufzeichnung ziel(f.W, f.H);
    try {
        renderer.zeichne(p, Funktionstyp::Grad2, ziel);
        ADD_FAILURE() << "no exception";
    } catch (const Gleitkommafehler& e) {
        EXPECT_STREQ(e.what(), f.meldung);
    }
    EXPECT_EQ(static_cast<long>(ziel.Folge().size()), 0);
}

// With W = 0 the step is (rechts - links) / 0: a division by zero, or 0 / 0,
// an invalid operation, when the bounds are equal. That is the one invalid
// operation a drawing can meet without an overflow first: with finite
// operands the iteration can only overflow, and the infinity the overflow
// leaves is reported as the overflow it is.
const Fehlerfall Fehlerfaelle[] = {
    {"DifferenceOfBoundsOverflows", 8, 6, -1e4932L, 1e4932L, -1.5L, 1.5L, "Gleitkommaüberlauf"},
    {"DifferenceOfImaginaryBoundsOverflows", 8, 6, -1.5L, 2.5L, -1e4932L, 1e4932L,
     "Gleitkommaüberlauf"},
    {"EnormousPointOverflowsInFirstStep", 8, 6, 1e3000L, 1e3000L, -1.5L, 1.5L,
     "Gleitkommaüberlauf"},
    {"WidthZeroDividesByZero", 0, 600, -1.5L, 2.5L, -1.5L, 1.5L, "Gleitkommadivision durch Null"},
    {"HeightZeroDividesByZero", 800, 0, -1.5L, 2.5L, -1.5L, 1.5L, "Gleitkommadivision durch Null"},
    {"WidthZeroWithEqualBoundsIsInvalid", 0, 600, 1.0L, 1.0L, -1.5L, 1.5L,
     "Ungültige Gleitkommaoperation"},
};

INSTANTIATE_TEST_SUITE_P(Faelle, Zeichenfehler,
                         testing::Combine(testing::ValuesIn(Renderer_),
                                          testing::ValuesIn(Fehlerfaelle)),
                         (pruef::Zeilenname<Renderer, Fehlerfall>));

class SpaeterUeberlauf : public testing::TestWithParam<Renderer> { };

// dy = 4e2466 / 8 = 5e2465. Grid rows 1 and 2 (picture rows 7 and 6) have
// |cIm| <= 1e2466, whose square still fits below 1,19e4932, and escape in
// step 1; row 3 (picture row 5) has cIm = 1,5e2466 and |z|^2 overflows.
TEST_P(SpaeterUeberlauf, KeepsTheRowsDrawnBefore)
{
    Zeichenparameter p = pruef::Standardansicht();
    p.unten = 0;
    p.oben = 4e2466L;
    pruef::Aufzeichnung ziel(4, 8);
    try {
        GetParam().zeichne(p, Funktionstyp::Grad2, ziel);
        ADD_FAILURE() << "no exception";
    } catch (const Gleitkommafehler& e) {
        EXPECT_STREQ(e.what(), "Gleitkommaüberlauf");
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool geschrieben = y >= 6;
            EXPECT_EQ(ziel.Schreibzahl(x, y), geschrieben ? 1 : 0) << x << ", " << y;
            EXPECT_EQ(ziel.Farbe(x, y), geschrieben ? clMedGray : clWhite) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Renderer, SpaeterUeberlauf, testing::ValuesIn(Renderer_),
                         pruef::Zeilenname<Renderer>);

} // namespace
} // namespace fraktal
