/*
 * Checks the zoom by mouse presses on an 800 x 600 picture of the default view. LinkerKlick turns
 * a press into the new left and top bounds. RechterKlick turns a press into the right and bottom
 * bounds plus the frame corners. Both calls store corners in the Zeichenparameter but leave its
 * bounds as they were. The tests also format the results with ZahlZuText for both separators,
 * check that overflowing bounds raise Gleitkommafehler, and parse the texts back with TextZuZahl
 * to draw the zoomed picture.
 */
#include "fraktal/Zoom.h"

#include "Pruefbilder.h"
#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichnen.h"

#include "pruef/Tabellen.h"

#include "pruef/Ansicht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace fraktal {
namespace {

TEST(Seitenfaktor, IsFourThirdsRoundedToExtended)
{
    // The significand 0xAAAAAAAAAAAAAAAB times 2^-63 is 4/3 rounded up in its last bit to the
    // 64-bit extended format.
    EXPECT_EQ(Seitenfaktor, std::ldexp(static_cast<long double>(0xAAAAAAAAAAAAAAABull), -63));
    // Together with the next check, this keeps Seitenfaktor within one ulp, 2^-63, of 4/3.
    EXPECT_GT(Seitenfaktor, 4.0L / 3 - 0x1p-63L);
    EXPECT_LT(Seitenfaktor - 4.0L / 3, 0x1p-63L);
}

// A zoom by presses on an 800 x 600 picture of the default view. Without a
// press a corner stays at 0.
struct Druck {
    // Pixel coordinates of a press, with y counted downwards from the top of the picture.
    std::int32_t x;
    std::int32_t y;
};

struct Zoomfall {
    const char* name;
    bool linksGedrueckt;
    Druck links;
    Druck rechts;
    // Expected values and the texts with "," (the "." texts differ only in
    // the separator).
    long double neuLinks, neuOben, neuRechts, neuUnten;
    const char* textLinks;
    const char* textOben;
    const char* textRechts;
    const char* textUnten;
    // The frame corners that RechterKlick returns and stores in x1, y1, x2, y2.
    Rahmenecken rahmen;
};

void PrintTo(const Zoomfall& f, std::ostream* os) { *os << f.name; }

const Zoomfall Zoomfaelle[] = {
    // 200 * 4 / 800 - 1,5 = -0,5; 1,5 - 150 * 3 / 600 = 0,75; xr = 300 * 4/3 + 200 = 600:
    // 600 * 4 / 800 - 1,5 = 1,5; 1,5 - 450 * 3 / 600 = -0,75.
    {"QuarterToThreeQuarters",
     true,
     {200, 150},
     {600, 450},
     -0.5L,
     0.75L,
     1.5L,
     -0.75L,
     "-0,5",
     "0,75",
     "1,5",
     "-0,75",
     {200, 150, 600, 450}},
    // Only the height counts for the right bound; the frame follows the press.
    {"RightPressFurtherRight",
     true,
     {200, 150},
     {700, 450},
     -0.5L,
     0.75L,
     1.5L,
     -0.75L,
     "-0,5",
     "0,75",
     "1,5",
     "-0,75",
     {200, 150, 700, 450}},
    // xr = 100 * 4/3 = 133,33..., rechts = xr / 200 - 1,5 = -5/6; unten = 1,5 - 0,5 = 1.
    {"OriginToHundred",
     true,
     {0, 0},
     {100, 100},
     -1.5L,
     1.5L,
     -5.0L / 6,
     1.0L,
     "-1,5",
     "1,5",
     "-0,833333333333333",
     "1",
     {0, 0, 100, 100}},
    // Above and left of the left press: xr = -150 * 4/3 + 200 = 0, so rechts
    // = -1,5 < links = -0,5, and unten = 0,75 > oben = 0.
    {"RightPressAboveLeftPress",
     true,
     {200, 300},
     {400, 150},
     -0.5L,
     0.0L,
     -1.5L,
     0.75L,
     "-0,5",
     "0",
     "-1,5",
     "0,75",
     {200, 300, 400, 150}},
    // No left press: x1 = y1 = 0, xr = 300 * 4/3 = 400.
    {"RightPressWithoutLeftPress",
     false,
     {0, 0},
     {300, 300},
     0,
     0,
     0.5L,
     0.0L,
     "",
     "",
     "0,5",
     "0",
     {0, 0, 300, 300}},
};

// The "." expectation is derived from the "," text by replacing every comma.
std::string MitPunkt(std::string text)
{
    for (char& z : text)
        if (z == ',')
            z = '.';
    return text;
}

class Zoom : public testing::TestWithParam<Zoomfall> { };

TEST_P(Zoom, GivesTheNewBoundsAndTheirTexts)
{
    const Zoomfall& f = GetParam();
    Zeichenparameter p = pruef::Standardansicht();
    if (f.linksGedrueckt) {
        // The left press maps x linearly from links to rechts over 800 pixels, and y from oben
        // down to unten over 600 pixels.
        const LinkeEcke l = LinkerKlick(p, f.links.x, f.links.y, 800, 600);
        EXPECT_EQ(l.links, f.neuLinks);
        EXPECT_EQ(l.oben, f.neuOben);
        EXPECT_EQ(ZahlZuText(l.links, ","), f.textLinks);
        EXPECT_EQ(ZahlZuText(l.oben, ","), f.textOben);
        EXPECT_EQ(ZahlZuText(l.links, "."), MitPunkt(f.textLinks));
        EXPECT_EQ(ZahlZuText(l.oben, "."), MitPunkt(f.textOben));
    }
    // The right x is derived from the height of the frame, xr = (y - y1) * 4/3 + x1, so the bounds
    // keep a 4:3 shape whatever x was pressed.
    const RechteEcke r = RechterKlick(p, f.rechts.x, f.rechts.y, 800, 600);
    // -5/6 is not representable; the rounding of the steps may differ from
    // that of the quotient by a few units.
    EXPECT_TRUE(pruef::NaheBei(r.rechts, f.neuRechts, 0x1p-60L));
    EXPECT_EQ(r.unten, f.neuUnten);
    EXPECT_EQ(ZahlZuText(r.rechts, ","), f.textRechts);
    EXPECT_EQ(ZahlZuText(r.unten, ","), f.textUnten);
    EXPECT_EQ(ZahlZuText(r.rechts, "."), MitPunkt(f.textRechts));
    EXPECT_EQ(ZahlZuText(r.unten, "."), MitPunkt(f.textUnten));
    EXPECT_EQ(r.rahmen.x1, f.rahmen.x1);
    EXPECT_EQ(r.rahmen.y1, f.rahmen.y1);
    EXPECT_EQ(r.rahmen.x2, f.rahmen.x2);
    EXPECT_EQ(r.rahmen.y2, f.rahmen.y2);
}

// The new bounds are only returned; the caller must write them into the parameters itself.
TEST_P(Zoom, StoresTheCornersButNotTheBounds)
{
    const Zoomfall& f = GetParam();
    Zeichenparameter p = pruef::Standardansicht();
    if (f.linksGedrueckt)
        LinkerKlick(p, f.links.x, f.links.y, 800, 600);
    RechterKlick(p, f.rechts.x, f.rechts.y, 800, 600);
    EXPECT_EQ(p.x1, f.rahmen.x1);
    EXPECT_EQ(p.y1, f.rahmen.y1);
    EXPECT_EQ(p.x2, f.rahmen.x2);
    EXPECT_EQ(p.y2, f.rahmen.y2);
    EXPECT_EQ(p.links, -1.5L);
    EXPECT_EQ(p.rechts, 2.5L);
    EXPECT_EQ(p.unten, -1.5L);
    EXPECT_EQ(p.oben, 1.5L);
}

INSTANTIATE_TEST_SUITE_P(Beispiele, Zoom, testing::ValuesIn(Zoomfaelle),
                         pruef::Zeilenname<Zoomfall>);

TEST(Zoom, RightPressPairsWithTheMostRecentLeftPress)
{
    Zeichenparameter p = pruef::Standardansicht();
    LinkerKlick(p, 10, 20, 800, 600);
    // The second left press replaces the first, so the right press measures its frame from (200,
    // 150).
    LinkerKlick(p, 200, 150, 800, 600);
    const RechteEcke r = RechterKlick(p, 600, 450, 800, 600);
    EXPECT_EQ(r.rechts, 1.5L);
    EXPECT_EQ(r.unten, -0.75L);
    // A later left press keeps the right corner.
    LinkerKlick(p, 0, 0, 800, 600);
    EXPECT_EQ(p.x2, 600);
    EXPECT_EQ(p.y2, 450);
}

// With bounds near the largest long double, rechts - links overflows, so both presses throw before
// any bound is returned.
TEST(Zoom, EnormousBoundsOverflow)
{
    Zeichenparameter p = pruef::Standardansicht();
    p.links = -1e4932L;
    p.rechts = 1e4932L;
    try {
        LinkerKlick(p, 200, 150, 800, 600);
        ADD_FAILURE() << "no exception";
    } catch (const Gleitkommafehler& e) {
        EXPECT_STREQ(e.what(), "Gleitkommaüberlauf");
    }
    EXPECT_THROW(RechterKlick(p, 600, 450, 800, 600), Gleitkommafehler);
}

// Feeding the texts of a zoom back into the settings draws the zoomed
// picture: the same pixels as the bounds set directly.
class ZoomUndZeichnen : public testing::TestWithParam<const char*> { };

TEST_P(ZoomUndZeichnen, TextsOfTheZoomDrawTheZoomedPicture)
{
    const char* trenner = GetParam();
    Zeichenparameter p = pruef::Standardansicht();
    const LinkeEcke l = LinkerKlick(p, 200, 150, 800, 600);
    const RechteEcke r = RechterKlick(p, 600, 450, 800, 600);
    // The texts must parse back to values that draw exactly the same pixels as the bounds set
    // directly.
    p.links = TextZuZahl(ZahlZuText(l.links, trenner), trenner);
    p.rechts = TextZuZahl(ZahlZuText(r.rechts, trenner), trenner);
    p.unten = TextZuZahl(ZahlZuText(r.unten, trenner), trenner);
    p.oben = TextZuZahl(ZahlZuText(l.oben, trenner), trenner);
    Speicherziel gezoomt(80, 60);
    Zeichnen(p, Funktionstyp::Grad2, gezoomt);

    Zeichenparameter direkt = pruef::Standardansicht();
    direkt.links = -0.5L;
    direkt.rechts = 1.5L;
    direkt.unten = -0.75L;
    direkt.oben = 0.75L;
    Speicherziel vergleich(80, 60);
    Zeichnen(direkt, Funktionstyp::Grad2, vergleich);
    EXPECT_EQ(gezoomt.Pixel(), vergleich.Pixel());

    Speicherziel vorher(80, 60);
    Zeichnen(pruef::Standardansicht(), Funktionstyp::Grad2, vorher);
    // This guards against a zoom that left the picture unchanged, which would make the equality
    // check above pass trivially.
    EXPECT_NE(gezoomt.Pixel(), vorher.Pixel());
}

INSTANTIATE_TEST_SUITE_P(Trenner, ZoomUndZeichnen, testing::Values(",", "."),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Test names cannot contain "," or ".", so the instances are named
                             // after the separator instead.
                             return std::string(i.param) == "," ? "Komma" : "Punkt";
                         });

} // namespace
} // namespace fraktal
