/*
 * Tests the pixel targets. pruef::Aufzeichnung records each write that reaches it, readable as the
 * sequence Folge, the colour Farbe and the write count Schreibzahl of each pixel, while
 * Speicherziel keeps a colour buffer that starts white. Single pixels outside the target must be
 * dropped. Rahmen must draw an outline whose right and bottom coordinates are exclusive, clipped
 * to the target. SetzeZeile must equal a series of SetzePixel calls, both in the recorded sequence
 * and in the buffer it leaves.
 */
#include "fraktal/Pixelziel.h"

#include "Pruefbilder.h"

#include "pruef/Aufzeichnung.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace fraktal {
namespace {

// A position just outside the 4 x 3 target of IsDropped, where valid columns are 0..3 and rows
// 0..2.
struct Position {
    const char* name;
    int x;
    int y;
};

void PrintTo(const Position& p, std::ostream* os) { *os << p.name; }

class PixelAusserhalb : public testing::TestWithParam<Position> { };

TEST_P(PixelAusserhalb, IsDropped)
{
    pruef::Aufzeichnung ziel(4, 3);
    ziel.SetzePixel(GetParam().x, GetParam().y, clRed);
    // Folge holds every write that reached the target, so an empty Folge shows nothing was written
    // at all.
    EXPECT_EQ(static_cast<long>(ziel.Folge().size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Positionen, PixelAusserhalb,
                         testing::Values(Position{"ColumnW", 4, 0}, Position{"RowH", 0, 3},
                                         Position{"CornerWH", 4, 3},
                                         Position{"NegativeColumn", -1, 1},
                                         Position{"NegativeRow", 1, -1},
                                         Position{"FarAway", 1000000, -1000000}),
                         pruef::Zeilenname<Position>);

TEST(Pixelziel, WritesInsideReachTheTarget)
{
    pruef::Aufzeichnung ziel(4, 3);
    ziel.SetzePixel(0, 0, clRed);
    ziel.SetzePixel(3, 2, clBlue);
    EXPECT_EQ(static_cast<long>(ziel.Folge().size()), 2);
    EXPECT_EQ(ziel.Farbe(0, 0), clRed);
    EXPECT_EQ(ziel.Farbe(3, 2), clBlue);
}

TEST(Speicherziel, StartsWhiteAndKeepsColoursAsWritten)
{
    Speicherziel ziel(3, 2);
    for (Farbwert f : ziel.Pixel())
        EXPECT_EQ(f, clWhite);
    // The value is read back unchanged and its neighbour stays white, so only the addressed pixel
    // of the buffer changes.
    ziel.SetzePixel(2, 1, 0xFF00000Fu);
    EXPECT_EQ(ziel.Pixel(2, 1), 0xFF00000Fu);
    EXPECT_EQ(ziel.Pixel(1, 1), clWhite);
}

using Pixelmenge = std::set<std::pair<int, int>>;

// Collects each pixel written at least once. A corner drawn by two edges counts once and the order
// is lost, so the Rahmen cases check which pixels are drawn, not how often.
Pixelmenge Gezeichnet(const pruef::Aufzeichnung& ziel)
{
    Pixelmenge m;
    for (int y = 0; y < ziel.Hoehe(); ++y)
        for (int x = 0; x < ziel.Breite(); ++x)
            if (ziel.Schreibzahl(x, y) > 0)
                m.insert({x, y});
    return m;
}

// Two opposite corners, given in any order, and the pixels the outline must cover on a 6 x 5
// target.
struct Rahmenfall {
    const char* name;
    int xa, ya, xb, yb;
    Pixelmenge pixel;
};

void PrintTo(const Rahmenfall& f, std::ostream* os) { *os << f.name; }

class Rahmen : public testing::TestWithParam<Rahmenfall> { };

TEST_P(Rahmen, DrawsTheOutlineWithoutRightAndBottomEdge)
{
    const Rahmenfall& f = GetParam();
    pruef::Aufzeichnung ziel(6, 5);
    ziel.Rahmen(f.xa, f.ya, f.xb, f.yb, clWhite);
    EXPECT_EQ(Gezeichnet(ziel), f.pixel);
}

// Columns 1..3, rows 1..2 of a 6 x 5 target.
const Pixelmenge Rahmen1bis4 = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};

// Columns and rows 0..3: the outline leaves (1..2, 1..2) out.
const Pixelmenge Hohl = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1},
                         {0, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};

// ClippedAtTheEdge: corners (4,3) and (8,9) span columns 4..7 and rows 3..8. On the 6 x 5 target
// only the top edge (4,3), (5,3) and the left edge (4,4) remain, since (5,4) lies inside. Empty
// has xa == xb and so no width.
INSTANTIATE_TEST_SUITE_P(
    Ecken, Rahmen,
    testing::Values(Rahmenfall{"UpperLeftThenLowerRight", 1, 1, 4, 3, Rahmen1bis4},
                    Rahmenfall{"LowerRightThenUpperLeft", 4, 3, 1, 1, Rahmen1bis4},
                    Rahmenfall{"LowerLeftThenUpperRight", 1, 3, 4, 1, Rahmen1bis4},
                    Rahmenfall{"Empty", 2, 2, 2, 4, {}},
                    Rahmenfall{"OnePixel", 2, 2, 3, 3, {{2, 2}}},
                    Rahmenfall{"HollowInside", 0, 0, 4, 4, Hohl},
                    Rahmenfall{"ClippedAtTheEdge", 4, 3, 8, 9, {{4, 3}, {5, 3}, {4, 4}}}),
    pruef::Zeilenname<Rahmenfall>);

// A run of colours written at once must give what SetzePixel gives for each
// pixel in turn: the same pixels, the same order, clipped at every edge.
struct Zeilenfall {
    const char* name;
    int x0;
    int y;
    int n;
};

void PrintTo(const Zeilenfall& f, std::ostream* os) { *os << f.name; }

class Zeile : public testing::TestWithParam<Zeilenfall> { };

// Distinct colours 0x100 + i make any shift or reordering of the run show in the comparison. A
// negative n gives an empty run.
std::vector<Farbwert> Lauf(int n)
{
    std::vector<Farbwert> farben(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < farben.size(); ++i)
        farben[i] = static_cast<Farbwert>(0x100 + i);
    return farben;
}

template <typename Ziel>
void SetzeEinzeln(Ziel& ziel, const Zeilenfall& f, const std::vector<Farbwert>& farben)
{
    // The column is summed in 64 bits, so x0 + i cannot overflow int arithmetic for
    // NearTheLargestColumn. For n <= 0 the loop writes nothing.
    for (int i = 0; i < f.n; ++i)
        ziel.SetzePixel(static_cast<int>(std::int64_t{f.x0} + i), f.y,
                        farben[static_cast<std::size_t>(i)]);
}

TEST_P(Zeile, WritesWhatSetzePixelWritesInTheSameOrder)
{
    const Zeilenfall& f = GetParam();
    const std::vector<Farbwert> farben = Lauf(f.n);
    pruef::Aufzeichnung einzeln(5, 3);
    pruef::Aufzeichnung zeile(5, 3);
    SetzeEinzeln(einzeln, f, farben);
    zeile.SetzeZeile(f.x0, f.y, farben.data(), f.n);
    // Comparing the whole Folge checks the order and each write that survives clipping, not only
    // the final colours.
    EXPECT_EQ(zeile.Folge(), einzeln.Folge());
}

TEST_P(Zeile, MemoryTargetKeepsTheRunAsSetzePixelDoes)
{
    const Zeilenfall& f = GetParam();
    const std::vector<Farbwert> farben = Lauf(f.n);
    Speicherziel einzeln(5, 3);
    Speicherziel zeile(5, 3);
    SetzeEinzeln(einzeln, f, farben);
    zeile.SetzeZeile(f.x0, f.y, farben.data(), f.n);
    // The whole buffer is compared, untouched white pixels included.
    EXPECT_EQ(zeile.Pixel(), einzeln.Pixel());
}

INSTANTIATE_TEST_SUITE_P(
    Laeufe, Zeile,
    testing::Values(Zeilenfall{"WholeRow", 0, 1, 5}, Zeilenfall{"Inside", 1, 2, 3},
                    Zeilenfall{"OnePixel", 4, 0, 1}, Zeilenfall{"ClippedLeft", -2, 0, 4},
                    Zeilenfall{"ClippedRight", 3, 1, 4}, Zeilenfall{"ClippedBothSides", -3, 2, 10},
                    Zeilenfall{"LeftOfThePicture", -4, 1, 4},
                    Zeilenfall{"RightOfThePicture", 5, 1, 2}, Zeilenfall{"RowH", 0, 3, 5},
                    Zeilenfall{"NegativeRow", 0, -1, 5}, Zeilenfall{"Empty", 1, 1, 0},
                    Zeilenfall{"NegativeLength", 1, 1, -3},
                    Zeilenfall{"NearTheLargestColumn", 2147483646, 1, 3}),
    pruef::Zeilenname<Zeilenfall>);

} // namespace
} // namespace fraktal
