/*
 * Tests two things: Folgebild, which gives frame k of n between two views, and PruefeFolge, which
 * refuses view pairs that no sequence can join. The end frames are compared bit for bit, and so is
 * a frame's independence from the calls made before it. The steady shrink of width and height, the
 * fixed point and the even pan are compared within tolerances. Gross and Klein share one fixed
 * point, so most tests use them.
 */
#include "Folge.h"
#include "Befehlsfehler.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace fraktal::stapel {
namespace {

// Only the first 10 bytes are compared, which is the value part of an 80-bit extended long double.
// Any padding bytes after it may hold anything and must not decide equality.
bool Bitgleich(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool Bitgleich(const Grenzen& a, const Grenzen& b)
{
    return Bitgleich(a.links, b.links) && Bitgleich(a.rechts, b.rechts)
        && Bitgleich(a.unten, b.unten) && Bitgleich(a.oben, b.oben);
}

// A zoom by 1000 into the point 0,25 + 0,1i, which lies at 7/16 of the
// width and 8/15 of the height of both views.
constexpr long double Px = 0.25L;
// Gross spans 4 by 3. Px lies 1,75 from the left edge, at 1,75/4 = 7/16, and Py lies 1,6 above the
// bottom, at 1,6/3 = 8/15. Klein keeps the same offsets times 1e-3, so both fractions hold in both
// views.
constexpr long double Py = 0.1L;
constexpr Grenzen Gross{Px - 1.75L, Px + 2.25L, Py - 1.6L, Py + 1.4L};
constexpr Grenzen Klein{Px - 1.75e-3L, Px + 2.25e-3L, Py - 1.6e-3L, Py + 1.4e-3L};

TEST(Folge, FirstAndLastFrameAreTheViewsExactly)
{
    // Values whose half sums would round: the ends must not be recomputed.
    const Grenzen a{-1.1L, 2.3L, -1.7L, 0.9L};
    const Grenzen b{0.3000000000000000001L, 0.30000000000000001L, 0.1L, 0.1000000000000001L};
    // With n = 2 there is no inner frame: k = 1 and k = n are the whole sequence.
    for (const int n : {2, 3, 20}) {
        EXPECT_TRUE(Bitgleich(Folgebild(a, b, 1, n), a)) << n;
        EXPECT_TRUE(Bitgleich(Folgebild(a, b, n, n), b)) << n;
    }
}

TEST(Folge, WidthShrinksByTheSameFactorEveryFrame)
{
    // 21 frames from 4 to 4e-3: each frame a factor 1000^(1/20) = 10^0.15.
    const long double faktor = std::pow(10.0L, 0.15L);
    // Starting at 2 compares each frame with the one before it, which gives 20 ratios for 21
    // frames.
    for (int k = 2; k <= 21; ++k) {
        const Grenzen vorher = Folgebild(Gross, Klein, k - 1, 21);
        const Grenzen jetzt = Folgebild(Gross, Klein, k, 21);
        EXPECT_TRUE(pruef::NaheBei((vorher.rechts - vorher.links) / (jetzt.rechts - jetzt.links),
                                   faktor, 1e-12L))
            << k;
        EXPECT_TRUE(pruef::NaheBei((vorher.oben - vorher.unten) / (jetzt.oben - jetzt.unten),
                                   faktor, 1e-12L))
            << k;
    }
    // The middle frame has the geometric mean of the widths: 4 * 1000^-1/2.
    const Grenzen mitte = Folgebild(Gross, Klein, 11, 21);
    // Frame 11 is 10 of the 20 steps, so its width is 4 * 1000^(-10/20), about 0,1265.
    EXPECT_TRUE(pruef::NaheBei(mitte.rechts - mitte.links, 4 / std::sqrt(1000.0L), 1e-15L));
}

TEST(Folge, PointAtTheSamePlaceOfBothViewsStaysInEveryFrame)
{
    for (int k = 1; k <= 7; ++k) {
        const Grenzen g = Folgebild(Gross, Klein, k, 7);
        EXPECT_TRUE(pruef::NaheBei((Px - g.links) / (g.rechts - g.links), 7.0L / 16, 1e-12L)) << k;
        EXPECT_TRUE(pruef::NaheBei((Py - g.unten) / (g.oben - g.unten), 8.0L / 15, 1e-12L)) << k;
    }
}

TEST(Folge, AFrameDependsOnItsNumberOnly)
{
    // What --nur relies on: the same frame, whichever frames came before.
    const Grenzen einzeln = Folgebild(Gross, Klein, 5, 9);
    // These results are thrown away. Any state kept from one call to the next would show up as a
    // different frame 5.
    for (int k = 1; k <= 9; ++k)
        Folgebild(Gross, Klein, k, 9);
    EXPECT_TRUE(Bitgleich(Folgebild(Gross, Klein, 5, 9), einzeln));
}

TEST(Folge, PanWithoutZoomMovesTheCentreEvenly)
{
    const Grenzen a{0, 4, 0, 3};
    const Grenzen b{8, 12, -6, -3};
    // Both widths are 4 and both heights are 3, so frame 3 of 5 lies half way. The centre moves
    // from (2, 1,5) to (10, -4,5) and reaches (6, -1,5), which gives 4..8 and -3..0.
    const Grenzen g = Folgebild(a, b, 3, 5);
    EXPECT_TRUE(pruef::NaheBei(g.links, 4, 1e-15L));
    EXPECT_TRUE(pruef::NaheBei(g.rechts, 8, 1e-15L));
    EXPECT_TRUE(pruef::NaheBei(g.unten, -3, 1e-15L));
    EXPECT_TRUE(pruef::NaheBei(g.oben, 0, 1e-15L));
}

struct Unmoeglich {
    const char* name;
    Grenzen a;
    Grenzen b;
};

class FolgeUnmoeglich : public testing::TestWithParam<Unmoeglich> { };

TEST_P(FolgeUnmoeglich, IsRefused)
{
    EXPECT_THROW(PruefeFolge(GetParam().a, GetParam().b), Befehlsfehler);
}

// In BreiteUnendlich both edges are finite, but in the 80-bit format 1e4932 - (-1e4932) = 2e4932
// exceeds the largest long double, so the width becomes infinite.
INSTANTIATE_TEST_SUITE_P(Ansichten, FolgeUnmoeglich,
                         testing::Values(Unmoeglich{"BreiteNull", {1, 1, 0, 1}, Klein},
                                         Unmoeglich{"HoeheNullAmZiel", Gross, {0, 1, 2, 2}},
                                         Unmoeglich{"LinksRechtsGespiegelt", Gross, {1, 0, 0, 1}},
                                         Unmoeglich{"ObenUntenGespiegelt", {0, 1, 1, 0}, Klein},
                                         Unmoeglich{
                                             "BreiteUnendlich", {-1e4932L, 1e4932L, 0, 1}, Klein}),
                         pruef::Zeilenname<Unmoeglich>);

} // namespace
} // namespace fraktal::stapel
