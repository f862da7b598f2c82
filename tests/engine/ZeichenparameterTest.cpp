#include "fraktal/Zeichenparameter.h"

#include <gtest/gtest.h>

#include <tuple>

namespace fraktal {
namespace {

// Every field, for comparing whole records.
auto Felder(const Zeichenparameter& p)
{
    return std::tuple(p.links, p.rechts, p.unten, p.oben, p.itermax, p.Hoehenlinien, p.Bereich1,
                      p.Bereich2, p.Bereich3, p.Bereich1Farbe, p.Bereich2Farbe, p.Bereich3Farbe,
                      p.Zwischenfarbe, p.Farbe1, p.Farbe2, p.x1, p.y1, p.x2, p.y2);
}

TEST(Zeichenparameter, EveryFieldIsZeroAtFirst)
{
    const Zeichenparameter p;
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
    p.Hoehenlinien = 91;
    p.Bereich1 = 92;
    p.Bereich2 = 93;
    p.Bereich3 = 94;
    p.Bereich1Farbe = 0x010203;
    p.Bereich2Farbe = 0x040506;
    p.Bereich3Farbe = 0x070809;
    p.Zwischenfarbe = 0x0A0B0C;
    p.Farbe1 = 0x0D0E0F;
    p.Farbe2 = 0x101112;
    p.x1 = 11;
    p.y1 = 12;
    p.x2 = 13;
    p.y2 = 14;
    return p;
}

TEST(Zeichenparameter, StartValuesSetThresholdsAndColoursOnly)
{
    Zeichenparameter p = Belegt();
    SetzeStartwerte(p);
    EXPECT_EQ(Felder(p),
              std::tuple(-7.25L, 3.5L, -0.125L, 9.75L, 4711, 5, 20, 15, 10, clYellow, clRed,
                         clGreen, clCream, clMedGray, clGray, 11, 12, 13, 14));
}

TEST(Zeichenparameter, ResetValuesSetItermaxAndSilverButNeitherBoundsNorCorners)
{
    Zeichenparameter p = Belegt();
    SetzeRuecksetzwerte(p);
    EXPECT_EQ(Felder(p),
              std::tuple(-7.25L, 3.5L, -0.125L, 9.75L, 100, 5, 20, 15, 10, clYellow, clRed, clGreen,
                         clCream, clSilver, clGray, 11, 12, 13, 14));
}

TEST(Zeichenparameter, ColourConstantsHaveTheirRgbValues)
{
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
