/*
 * Checks what the setters of Zeichenparameter write and what they leave alone. Felder packs every
 * field into one tuple, so a single EXPECT_EQ compares whole records and prints every value when
 * it fails. Belegt fills each field with a distinct value, so any field that a setter overwrites
 * shows up as changed.
 */
#include "fraktal/Zeichenparameter.h"

#include <gtest/gtest.h>

#include <tuple>

namespace fraktal {
namespace {

// Every field, for comparing whole records.
auto Felder(const Zeichenparameter& p)
{
    // The order of the fields here must match the order of the expected tuples below.
    return std::tuple(p.links, p.rechts, p.unten, p.oben, p.itermax, p.farben.Hoehenlinien,
                      p.farben.Bereich1, p.farben.Bereich2, p.farben.Bereich3,
                      p.farben.Bereich1Farbe, p.farben.Bereich2Farbe, p.farben.Bereich3Farbe,
                      p.farben.Zwischenfarbe, p.farben.Farbe1, p.farben.Farbe2, p.x1, p.y1, p.x2,
                      p.y2);
}

TEST(Zeichenparameter, EveryFieldIsZeroAtFirst)
{
    const Zeichenparameter p;
    // Bounds are compared as long double and colours as unsigned literals, so the tuple element
    // types match those of Felder.
    EXPECT_EQ(
        Felder(p),
        std::tuple(0.0L, 0.0L, 0.0L, 0.0L, 0, 0, 0, 0, 0, 0u, 0u, 0u, 0u, 0u, 0u, 0, 0, 0, 0));
}

// A record with every field set to a value no writer uses.
Zeichenparameter Belegt()
{
    Zeichenparameter p;
    p.links = -7.25L;
    p.rechts = 3.5L;
    p.unten = -0.125L;
    p.oben = 9.75L;
    p.itermax = 4711;
    p.farben.Hoehenlinien = 91;
    p.farben.Bereich1 = 92;
    p.farben.Bereich2 = 93;
    p.farben.Bereich3 = 94;
    p.farben.Bereich1Farbe = 0x010203;
    p.farben.Bereich2Farbe = 0x040506;
    p.farben.Bereich3Farbe = 0x070809;
    p.farben.Zwischenfarbe = 0x0A0B0C;
    p.farben.Farbe1 = 0x0D0E0F;
    p.farben.Farbe2 = 0x101112;
    p.x1 = 11;
    p.y1 = 12;
    p.x2 = 13;
    p.y2 = 14;
    return p;
}

TEST(Zeichenparameter, StartValuesSetThresholdsAndColoursOnly)
{
    Zeichenparameter p = Belegt();
    // SetzeStartwerte keeps the bounds, itermax and the corners x1 to y2 as Belegt set them.
    SetzeStartwerte(p);
    EXPECT_EQ(Felder(p),
              std::tuple(-7.25L, 3.5L, -0.125L, 9.75L, 4711, 5, 20, 15, 10, clYellow, clRed,
                         clGreen, clCream, clMedGray, clGray, 11, 12, 13, 14));
}

TEST(Zeichenparameter, ResetValuesSetItermaxAndSilverButNeitherBoundsNorCorners)
{
    Zeichenparameter p = Belegt();
    // Unlike the start values, this also sets itermax to 100, and Farbe1 becomes clSilver instead
    // of clMedGray.
    SetzeRuecksetzwerte(p);
    EXPECT_EQ(Felder(p),
              std::tuple(-7.25L, 3.5L, -0.125L, 9.75L, 100, 5, 20, 15, 10, clYellow, clRed, clGreen,
                         clCream, clSilver, clGray, 11, 12, 13, 14));
}

TEST(Zeichenparameter, ColourConstantsHaveTheirRgbValues)
{
    // clRed and clBlue show that red sits in the low byte and blue in the high byte.
    EXPECT_EQ(clYellow, 0x00FFFFu);
    EXPECT_EQ(clRed, 0x0000FFu);
    EXPECT_EQ(clGreen, 0x008000u);
    EXPECT_EQ(clCream, 0xF0FBFFu);
    EXPECT_EQ(clMedGray, 0xA4A0A0u);
    EXPECT_EQ(clGray, 0x808080u);
    EXPECT_EQ(clSilver, 0xC0C0C0u);
    EXPECT_EQ(clBlue, 0xFF0000u);
}

} // namespace
} // namespace fraktal
