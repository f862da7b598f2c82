#include "fraktal/Zeichnen.h"
#include "fraktal/ZeichnenEinfach.h"

#include "Orakel.h"
#include "Pruefbilder.h"
#include "fraktal/Fehler.h"

#include "pruef/Aufzeichnung.h"

#include "pruef/Tabellen.h"

#include "pruef/Ansicht.h"

#include "pruef/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruef::Renderer;
using pruef::Renderer_;

class Raster : public testing::TestWithParam<Renderer> {
protected:
    void Zeichne(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel) const
    {
        GetParam().zeichne(p, typ, ziel);
    }
};

INSTANTIATE_TEST_SUITE_P(Renderer, Raster, testing::ValuesIn(Renderer_),
                         pruef::Zeilenname<Renderer>);

TEST_P(Raster, DefaultViewWritesEveryPixelExactlyOnce)
{
    pruef::Aufzeichnung ziel(800, 600);
    Zeichne(pruef::Standardansicht(), Funktionstyp::Grad2, ziel);
    EXPECT_EQ(static_cast<long>(ziel.Folge().size()), 800L * 600L);
    int falsch = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            falsch += ziel.Schreibzahl(x, y) != 1;
    EXPECT_EQ(falsch, 0);
}

TEST_P(Raster, DefaultViewBottomLeftPixelIsGridRowOne)
{
    // c = -1,5 - 1,495i: z1 = 1,5 + 1,495i (|z|^2 = 4,485),
    // z2 = 1,514975 + 5,98i (|z|^2 = 38,05): escapes in step 2, even, Farbe2.
    const orakel::Ergebnis e = orakel::Iteration(100, 1, -1.5L, -1.5L + 3.0L / 600);
    ASSERT_EQ(e.anzahl, 2);
    ASSERT_FALSE(e.gefangen);

    pruef::Aufzeichnung ziel(800, 600);
    Zeichne(pruef::Standardansicht(), Funktionstyp::Grad2, ziel);
    EXPECT_EQ(ziel.Farbe(0, 599), clGray);
    // Column 221, c = -0,395 - 1,495i: z2 = -1,684 + 2,67605i, |z2|^2 = 9,9971,
    // so it escapes in step 3 (Farbe1). One row lower, at cIm = -1,5, it
    // would escape in step 2 (|z2|^2 = 10,096) and be Farbe2.
    EXPECT_EQ(ziel.Farbe(221, 599), clMedGray);
    // c = 0,5 (column 400) and cIm = 0 (grid row 300, picture row 300) lies
    // in the set; column 0 of the same row is c = -1,5: 0 -> 1,5 -> 3,75.
    EXPECT_EQ(ziel.Farbe(400, 300), clBlack);
    EXPECT_EQ(ziel.Farbe(0, 300), clGray);
}

TEST_P(Raster, ItermaxOneIsAllBlack)
{
    Zeichenparameter p = pruef::Standardansicht();
    p.itermax = 1;
    Speicherziel ziel(800, 600);
    Zeichne(p, Funktionstyp::Grad2, ziel);
    const std::set<Farbwert> farben(ziel.Pixel().begin(), ziel.Pixel().end());
    EXPECT_EQ(farben, std::set<Farbwert>{clBlack});
}

struct Verweigert {
    const char* name;
    std::int32_t itermax;
    std::int32_t typ;
    const char* meldung;
};

void PrintTo(const Verweigert& v, std::ostream* os) { *os << v.name; }

class RasterVerweigert : public testing::TestWithParam<std::tuple<Renderer, Verweigert>> { };

TEST_P(RasterVerweigert, ThrowsBeforeAnyPixel)
{
    const auto& [renderer, v] = GetParam();
    Zeichenparameter p = pruef::Standardansicht();
    p.itermax = v.itermax;
    pruef::Aufzeichnung ziel(8, 6);
    try {
        renderer.zeichne(p, static_cast<Funktionstyp>(v.typ), ziel);
        ADD_FAILURE() << "no exception";
    } catch (const Parameterfehler& e) {
        if (v.meldung) {
            EXPECT_STREQ(e.what(), v.meldung);
        }
    }
    EXPECT_EQ(static_cast<long>(ziel.Folge().size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parameter, RasterVerweigert,
    testing::Combine(
        testing::ValuesIn(Renderer_),
        testing::Values(Verweigert{"ItermaxZero", 0, 1, "itermax muss mindestens 1 sein"},
                        Verweigert{"ItermaxNegative", -1, 1, "itermax muss mindestens 1 sein"},
                        Verweigert{"TypeZero", 100, 0, nullptr},
                        Verweigert{"TypeSeven", 100, 7, nullptr})),
    (pruef::Zeilenname<Renderer, Verweigert>));

// Whole pictures compared with the grid computed here and counted by MPFR.
struct Ansicht {
    const char* name;
    Funktionstyp typ;
    int W;
    int H;
    long double links, rechts, unten, oben;
    std::int32_t itermax;
};

void PrintTo(const Ansicht& a, std::ostream* os) { *os << a.name; }

Zeichenparameter Parameter(const Ansicht& a)
{
    Zeichenparameter p = pruef::Standardansicht();
    p.links = a.links;
    p.rechts = a.rechts;
    p.unten = a.unten;
    p.oben = a.oben;
    p.itermax = a.itermax;
    return p;
}

class Bildvergleich : public testing::TestWithParam<std::tuple<Renderer, Ansicht>> { };

TEST_P(Bildvergleich, MatchesTheIndependentPicture)
{
    const auto& [renderer, a] = GetParam();
    const Zeichenparameter p = Parameter(a);
    Speicherziel ziel(a.W, a.H);
    renderer.zeichne(p, a.typ, ziel);
    const auto erwartet = pruef::ErwartetesBild(p, a.typ, a.W, a.H);
    int falsch = 0;
    for (int y = 0; y < a.H; ++y)
        for (int x = 0; x < a.W; ++x)
            if (ziel.Pixel(x, y) != erwartet[static_cast<std::size_t>(y * a.W + x)]
                && ++falsch <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex
                              << ziel.Pixel(x, y) << " instead of "
                              << erwartet[static_cast<std::size_t>(y * a.W + x)];
    EXPECT_EQ(falsch, 0);
}

const Ansicht Ansichten[] = {
    {"Default_Grad2", Funktionstyp::Grad2, 80, 60, -1.5L, 2.5L, -1.5L, 1.5L, 100},
    {"Default_Grad3", Funktionstyp::Grad3, 40, 30, -1.5L, 2.5L, -1.5L, 1.5L, 100},
    {"Default_Grad4", Funktionstyp::Grad4, 40, 30, -1.5L, 2.5L, -1.5L, 1.5L, 100},
    {"Default_Grad5", Funktionstyp::Grad5, 40, 30, -1.5L, 2.5L, -1.5L, 1.5L, 100},
    {"Default_Grad6", Funktionstyp::Grad6, 40, 30, -1.5L, 2.5L, -1.5L, 1.5L, 100},
    {"Zoomed_Grad2", Funktionstyp::Grad2, 48, 36, 0.74L, 0.7496L, -0.1352L, -0.128L, 400},
    {"MirroredHorizontally", Funktionstyp::Grad2, 64, 40, 2.5L, -1.5L, -1.0L, 1.5L, 100},
    {"MirroredVertically", Funktionstyp::Grad2, 64, 40, -1.5L, 2.5L, 1.5L, -1.0L, 100},
    {"MirroredBoth", Funktionstyp::Grad2, 64, 40, 2.5L, -1.5L, 1.5L, -1.0L, 100},
    {"LinksEqualsRechts", Funktionstyp::Grad2, 20, 60, 0.75L, 0.75L, -1.5L, 1.5L, 100},
    {"ItermaxOne", Funktionstyp::Grad4, 20, 15, -1.5L, 2.5L, -1.5L, 1.5L, 1},
};

INSTANTIATE_TEST_SUITE_P(Ansichten, Bildvergleich,
                         testing::Combine(testing::ValuesIn(Renderer_),
                                          testing::ValuesIn(Ansichten)),
                         (pruef::Zeilenname<Renderer, Ansicht>));

// With steps of 1/16 every grid point is exact, so a reversed pair of bounds
// walks the same points backwards: column i of the mirrored picture is
// column W - i of the plain one (column 0 holds the point that lies in the
// dropped column W of the plain picture).
TEST_P(Raster, ReversedBoundsMirrorThePicture)
{
    const int W = 64;
    const int H = 40;
    Zeichenparameter p = pruef::Standardansicht();
    p.unten = -1.0L; // asymmetric, so a vertical flip shows
    Speicherziel normal(W, H);
    Zeichne(p, Funktionstyp::Grad2, normal);

    Zeichenparameter q = p;
    std::swap(q.links, q.rechts);
    std::swap(q.unten, q.oben);
    Speicherziel gespiegelt(W, H);
    Zeichne(q, Funktionstyp::Grad2, gespiegelt);

    int falsch = 0;
    for (int y = 1; y < H; ++y)
        for (int x = 1; x < W; ++x)
            falsch += gespiegelt.Pixel(x, y) != normal.Pixel(W - x, H - y);
    EXPECT_EQ(falsch, 0);
    EXPECT_NE(normal.Pixel(), gespiegelt.Pixel());
}

TEST_P(Raster, EqualLeftAndRightGiveHorizontalStripes)
{
    Zeichenparameter p = pruef::Standardansicht();
    p.links = p.rechts = 0.75L;
    Speicherziel ziel(50, 60);
    Zeichne(p, Funktionstyp::Grad2, ziel);
    std::set<Farbwert> zeilenfarben;
    for (int y = 0; y < 60; ++y) {
        for (int x = 1; x < 50; ++x)
            EXPECT_EQ(ziel.Pixel(x, y), ziel.Pixel(0, y)) << "row " << y;
        zeilenfarben.insert(ziel.Pixel(0, y));
    }
    EXPECT_GE(zeilenfarben.size(), 3u);
}

// The step 2^-64 is below half an ulp of 2 (2^-63), so cRe += dx never moves
// off 2, and c = 2 stays in the set. A point computed from the column index
// instead, 2 + 3 * 2^-64, rounds to 2 + 2^-62, which escapes.
TEST_P(Raster, GridPointsAreAccumulatedNotRecomputed)
{
    ASSERT_FALSE(orakel::Iteration(100, 1, 2.0L + 0x1p-62L, 0).gefangen);
    Zeichenparameter p = pruef::Standardansicht();
    p.links = 2.0L;
    p.rechts = 2.0L + 0x1p-61L;
    p.unten = p.oben = 0;
    Speicherziel ziel(8, 2);
    Zeichne(p, Funktionstyp::Grad2, ziel);
    const std::set<Farbwert> farben(ziel.Pixel().begin(), ziel.Pixel().end());
    EXPECT_EQ(farben, std::set<Farbwert>{clBlack});
}

// The rest of a drawing from a grid row on: the writes of the whole drawing
// from that row's first visible write (grid row p lands on picture row
// H - p; row 0 below the picture writes nothing visible).
class ZeichnenAb : public testing::TestWithParam<int> { };

TEST_P(ZeichnenAb, WritesTheTailOfTheWholeDrawing)
{
    constexpr int W = 40;
    constexpr int H = 30;
    const Zeichenparameter p = pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 60);
    pruef::Aufzeichnung ganz(W, H);
    pruef::Aufzeichnung rest(W, H);
    ZeichnenEinfach(p, Funktionstyp::Grad3, ganz);
    ZeichnenEinfachAb(p, Funktionstyp::Grad3, rest, GetParam());
    const std::size_t ab = static_cast<std::size_t>(std::max(GetParam() - 1, 0) * W);
    ASSERT_EQ(ganz.Folge().size(), static_cast<std::size_t>(W * H));
    EXPECT_TRUE(rest.Folge()
                == std::vector<pruef::Aufzeichnung::Schreiben>(
                    ganz.Folge().begin() + static_cast<std::ptrdiff_t>(ab), ganz.Folge().end()));
}

INSTANTIATE_TEST_SUITE_P(Zeilen, ZeichnenAb, testing::Values(0, 1, 2, 17, 30),
                         [](const testing::TestParamInfo<int>& i) {
                             return "AbZeile" + std::to_string(i.param);
                         });

} // namespace
} // namespace fraktal
