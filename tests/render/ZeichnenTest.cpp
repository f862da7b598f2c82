/*
 * Checks that the fast drawing routine Zeichnen, run on a worker pool, produces exactly the write
 * sequence and the pixels of the plain loop ZeichnenEinfach. Each case draws into two Aufzeichnung
 * recorders of equal size, one per routine, and compares their Folge (the ordered writes) and
 * Pixel (the final picture). The views cover every Funktionstyp, zooms, mirrored and degenerate
 * bounds, and subnormal and huge coordinates. They also cover floating-point errors partway
 * through a picture, pools that start fewer threads than asked for, and invalid parameters that
 * must be rejected before any write. Vergiss drops the recorded writes but keeps the pixels, so a
 * case can draw over an old picture and compare only the new writes.
 */
#include "fraktal/Zeichnen.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Fehler.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Aufzeichnung.h"
#include "pruef/Fehlermeldung.h"
#include "pruef/Renderer.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

namespace fraktal {
namespace {

using pruef::Ansicht;
using pruef::Aufzeichnung;
using pruef::GemeinsamesWerk;
using pruef::Meldung;

// Adds the picture size to the shared view case: in the initializers below, the last two values
// are W and H.
struct Bildfall : pruef::Ansichtsfall {
    int W;
    int H;
};

class ZeichnenWieEinfach : public testing::TestWithParam<Bildfall> { };

// The plain loop's write count is asserted to be W*H first, so a case where both routines draw
// nothing or stop early cannot pass just by matching.
TEST_P(ZeichnenWieEinfach, SameWritesInTheSameOrder)
{
    const Bildfall& f = GetParam();
    const Zeichenparameter p = f.Parameter();
    Aufzeichnung einfach(f.W, f.H);
    Aufzeichnung schnell(f.W, f.H);
    ZeichnenEinfach(p, f.typ, einfach);
    Zeichnen(p, f.typ, schnell, GemeinsamesWerk());
    ASSERT_EQ(einfach.Folge().size(),
              static_cast<std::size_t>(f.W) * static_cast<std::size_t>(f.H));
    // Comparing Folge and not only Pixel catches a fast path that writes the right colours in a
    // different order.
    EXPECT_TRUE(schnell.Folge() == einfach.Folge());
    EXPECT_TRUE(schnell.Pixel() == einfach.Pixel());
}

// Degenerate and extreme views are included. LinksGleichRechts has zero width, and the Gespiegelt
// cases swap the bounds so that the steps are negative. WinzigeSchritte steps by 4e-17 / 80 =
// 5e-19. Grad4FastAmUeberlauf keeps |c|^2 at most 2 * (7.7e2465)^2 = 1.1858e4932, just under the
// largest long double. The lambda names each instance after its case, so a failure shows a name
// such as Grad2Rand.
INSTANTIATE_TEST_SUITE_P(
    Ansichten, ZeichnenWieEinfach,
    testing::Values(
        Bildfall{"Grad2Standard", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100, 80, 60},
        Bildfall{"Grad3Standard", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 100, 80, 60},
        Bildfall{"Grad4Standard", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 300, 80, 60},
        Bildfall{"Grad5Standard", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 300, 80, 60},
        Bildfall{"Grad6Standard", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 300, 80, 60},
        Bildfall{"ExponentialStandard", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 300,
                 80, 60},
        Bildfall{"Grad2Rand", Funktionstyp::Grad2, 1.74L, 1.78L, -0.015L, 0.015L, 400, 80, 60},
        Bildfall{"Grad2Seepferdchen", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 400, 80,
                 60},
        Bildfall{"Grad3Gezoomt", Funktionstyp::Grad3, 0.5L, 0.6L, 0.5L, 0.575L, 300, 80, 60},
        Bildfall{"ExponentialGezoomt", Funktionstyp::Exponential, 1, 1.4L, 0.5L, 0.8L, 300, 80, 60},
        Bildfall{"Grad2WinzigeSchritte", Funktionstyp::Grad2, 1.75L, 1.75L + 4e-17L, 0, 3e-17L, 300,
                 80, 60},
        // Subnormal squares everywhere, or in the bottom row only (dy = 1e-2466).
        Bildfall{"Grad2WinzigeAnsicht", Funktionstyp::Grad2, -1e-2470L, 1e-2470L, -0.75e-2470L,
                 0.75e-2470L, 500, 40, 30},
        Bildfall{"Grad2UntenWinzig", Funktionstyp::Grad2, -1e-2470L, 1e-2470L, -1e-2470L, 3e-2465L,
                 500, 40, 30},
        Bildfall{"ExponentialWinzig", Funktionstyp::Exponential, -1e-2470L, 1e-2470L, -1e-2470L,
                 1e-2470L, 100, 40, 30},
        Bildfall{"Grad2LinksRechtsGespiegelt", Funktionstyp::Grad2, 2.5L, -1.5L, -1.5L, 1.5L, 100,
                 80, 60},
        Bildfall{"Grad4ObenUntenGespiegelt", Funktionstyp::Grad4, -1.5L, 2.5L, 1.5L, -1.5L, 100, 80,
                 60},
        Bildfall{"ExponentialGespiegelt", Funktionstyp::Exponential, 2.5L, -1.5L, 1.5L, -1.5L, 100,
                 80, 60},
        Bildfall{"Grad2ItermaxEins", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 1, 80, 60},
        Bildfall{"Grad6ItermaxEins", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 1, 80, 60},
        Bildfall{"Grad2ItermaxZwei", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 2, 80, 60},
        Bildfall{"LinksGleichRechts", Funktionstyp::Grad2, 0.3L, 0.3L, -1.5L, 1.5L, 100, 80, 60},
        Bildfall{"EinPixel", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100, 1, 1},
        Bildfall{"SchmalHoch", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 100, 3, 71},
        Bildfall{"FernAberSicher", Funktionstyp::Grad2, 1e500L, 2e500L, -1e500L, 1e500L, 100, 80,
                 60},
        Bildfall{"UeberDerSchrankeOhneFehler", Funktionstyp::Grad6, -1e1100L, 1e1100L, -1e1100L,
                 1e1100L, 100, 80, 60},
        // Beyond the bound: column 0 lies on the imaginary axis, where orbits
        // stay bounded, so cycles are found there.
        Bildfall{"Grad2Breit1e1001", Funktionstyp::Grad2, 0, 1e1001L, -1.5L, 1.5L, 3000, 80, 60},
        Bildfall{"Grad3Breit1e1001", Funktionstyp::Grad3, 0, 1e1001L, -1.5L, 1.5L, 3000, 80, 60},
        Bildfall{"ExponentialBreit1e2000", Funktionstyp::Exponential, -1e2000L, 1e2000L, -1.5L,
                 1.5L, 300, 80, 60},
        // |c|^2 just below the largest value everywhere: still no flag.
        Bildfall{"Grad4FastAmUeberlauf", Funktionstyp::Grad4, -7.7e2465L, 7.7e2465L, -7.7e2465L,
                 7.7e2465L, 100, 80, 60},
        Bildfall{"Grad2BreitEinPixel", Funktionstyp::Grad2, 0, 1e1001L, -1.5L, 1.5L, 100, 1, 1}),
    [](const testing::TestParamInfo<Bildfall>& info) { return std::string(info.param.name); });

// The overload without a pool argument must match the plain loop as well; only the write order is
// compared here.
TEST(Zeichnen, OneOffOverloadDrawsTheSamePicture)
{
    const Zeichenparameter p = Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 200);
    Aufzeichnung einfach(80, 60);
    Aufzeichnung schnell(80, 60);
    ZeichnenEinfach(p, Funktionstyp::Exponential, einfach);
    Zeichnen(p, Funktionstyp::Exponential, schnell);
    EXPECT_TRUE(schnell.Folge() == einfach.Folge());
}

// With a limit of one step, every point reaches the limit, so each of the 80 * 60 = 4800 writes
// must be clBlack.
TEST(Zeichnen, ItermaxOneIsAllBlack)
{
    const Zeichenparameter p = Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 1);
    Aufzeichnung schnell(80, 60);
    Zeichnen(p, Funktionstyp::Grad3, schnell, GemeinsamesWerk());
    EXPECT_EQ(schnell.Folge().size(), 80u * 60u);
    EXPECT_EQ(schnell.Pixel(), std::vector<Farbwert>(80 * 60, clBlack));
}

// Views that end in a floating-point error: the same message as the plain
// loop, derived here by hand, and the same pixels, drawn over an old picture
// so that the untouched part shows too.
struct Fehlerfall {
    // meldung is the text that both routines must report for this view.
    const char* name;
    Funktionstyp typ;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    int W;
    int H;
    const char* meldung;
};

// Lets GoogleTest print a parameter by its name instead of dumping its bytes.
void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class ZeichnenMitFehler : public testing::TestWithParam<Fehlerfall> { };

// The old 30-step Grad2 picture is drawn only when both sizes are positive, because a zero size is
// itself one of the failing cases. Vergiss then clears both write logs, so Folge holds only the
// writes of the failing draw. Because both recorders start from identical pixels, the Pixel
// comparison also shows that the fast routine leaves untouched exactly what the plain loop leaves
// untouched.
TEST_P(ZeichnenMitFehler, SameMessageAndSamePixels)
{
    const Fehlerfall& f = GetParam();
    const Zeichenparameter alt = Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 30);
    const Zeichenparameter p = Ansicht(f.links, f.rechts, f.unten, f.oben, 50);
    Aufzeichnung einfach(f.W, f.H);
    Aufzeichnung schnell(f.W, f.H);
    if (f.W > 0 && f.H > 0) {
        ZeichnenEinfach(alt, Funktionstyp::Grad2, einfach);
        ZeichnenEinfach(alt, Funktionstyp::Grad2, schnell);
    }
    einfach.Vergiss();
    schnell.Vergiss();

    EXPECT_EQ(Meldung([&] { ZeichnenEinfach(p, f.typ, einfach); }), f.meldung);
    EXPECT_EQ(Meldung([&] { Zeichnen(p, f.typ, schnell, GemeinsamesWerk()); }), f.meldung);
    EXPECT_TRUE(schnell.Folge() == einfach.Folge());
    EXPECT_TRUE(schnell.Pixel() == einfach.Pixel());
}

// As a pair of bounds, -Groesste and Groesste make rechts - links overflow to infinity.
constexpr long double Groesste = std::numeric_limits<long double>::max();
constexpr long double Unendlich = std::numeric_limits<long double>::infinity();

// Rows 1 and 2 of 60 have |cIm| = 5e2465 and 1e2466: the first step's
// |z|^2 (up to 1e4932) still fits, so they escape at once and are written;
// row 3 has 1.5e2466, whose square overflows at the first point.
constexpr long double ObenUeberlauf = 3e2467L;

// In UeberlaufInZeile3, dy = 3e2467 / 60 = 5e2465 and dx = 1/80, so grid rows 1 to 3 have cIm =
// 5e2465, 1e2466 and 1.5e2466; the last squares to 2.25e4932, which is above the largest value.
// UeberlaufDerBreite overflows rechts - links = 2 * Groesste before any point is drawn. A zero W
// or H divides a nonzero extent by zero and gives the division message, while a zero extent as
// well gives 0/0, which is the invalid operation.
INSTANTIATE_TEST_SUITE_P(
    Ansichten, ZeichnenMitFehler,
    testing::Values(Fehlerfall{"UeberlaufInZeile3", Funktionstyp::Grad2, 0, 1, 0, ObenUeberlauf, 80,
                               60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufInZeile3Grad6", Funktionstyp::Grad6, 0, 1, 0,
                               ObenUeberlauf, 80, 60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufInZeile3Exponential", Funktionstyp::Exponential, 0, 1, 0,
                               ObenUeberlauf, 80, 60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufDerBreite", Funktionstyp::Grad2, -Groesste, Groesste, 0, 1,
                               80, 60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufAmErstenPunkt", Funktionstyp::Grad3, 1e3000L, 2e3000L, 0,
                               1, 80, 60, MeldungUeberlauf},
                    Fehlerfall{"BreiteNull", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 0, 60,
                               MeldungDivisionNull},
                    Fehlerfall{"HoeheNull", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 80, 0,
                               MeldungDivisionNull},
                    Fehlerfall{"BreiteNullOhneAusdehnung", Funktionstyp::Grad2, 1, 1, -1.5L, 1.5L,
                               0, 60, MeldungUngueltig},
                    Fehlerfall{"UeberlaufMittenInZeile5", Funktionstyp::Grad2, 0, 1e2466L, 0,
                               6e2466L, 80, 60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufMittenInZeile5Grad5", Funktionstyp::Grad5, 0, 1e2466L, 0,
                               6e2466L, 80, 60, MeldungUeberlauf},
                    Fehlerfall{"UeberlaufInSpalteW", Funktionstyp::Exponential, 0, 1e2466L, 0,
                               1e2466L, 80, 60, MeldungUeberlauf},
                    // dx = -inf; the first point escapes at once, then cRe = inf - inf.
                    Fehlerfall{"LinksUnendlich", Funktionstyp::Grad2, Unendlich, 0, 0, 1, 80, 60,
                               MeldungUngueltig}),
    [](const testing::TestParamInfo<Fehlerfall>& info) { return std::string(info.param.name); });

// After the overflow in grid row 3, only grid rows 1 and 2 (2 * 80 = 160 writes) carry new
// colours, and every other pixel must still equal the earlier picture.
TEST(ZeichnenMitFehler, OverflowKeepsTheRowsDrawnBefore)
{
    Aufzeichnung bild(80, 60);
    ZeichnenEinfach(Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 30), Funktionstyp::Grad2, bild);
    // Taken as a snapshot because the failing draw overwrites bild's pixels.
    const std::vector<Farbwert> alt = bild.Pixel();
    bild.Vergiss();
    const Zeichenparameter p = Ansicht(0, 1, 0, ObenUeberlauf, 50);
    EXPECT_THROW(Zeichnen(p, Funktionstyp::Grad2, bild, GemeinsamesWerk()), Gleitkommafehler);
    // Picture rows 59 and 58 (grid rows 1, 2) escape in step 1: odd, Farbe1.
    ASSERT_EQ(bild.Folge().size(), 160u);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 80 + x);
            // Grid row k lands in picture row 60 - k, so grid rows 1 and 2 are y = 59 and y = 58.
            EXPECT_EQ(bild.Pixel()[i], y >= 58 ? clMedGray : alt[i]) << x << ", " << y;
        }
}

// With dx = 1.25e2464 and dy = 1e2465 the first point's |z|^2 = cRe^2 + cIm^2
// exceeds the largest value (1.19e4932) first in grid row 5 (cIm = 5e2465)
// at column 78 (cRe = 9.75e2465): 1.2006e4932. Row 4 stays below it even in
// column W = 80 (1.16e4932), and column 77 of row 5 too (1.1764e4932). So
// rows 1 .. 4 and columns 0 .. 77 of row 5 are written, the plain loop's
// count worked out by hand.
TEST(ZeichnenMitFehler, OverflowMidRowKeepsThePointsBeforeIt)
{
    // Here dx = 1e2466 / 80 = 1.25e2464 and dy = 6e2466 / 60 = 1e2465, which are the steps used in
    // the comment above.
    const Zeichenparameter p = Ansicht(0, 1e2466L, 0, 6e2466L, 50);
    Aufzeichnung bild(80, 60);
    EXPECT_THROW(Zeichnen(p, Funktionstyp::Grad2, bild, GemeinsamesWerk()), Gleitkommafehler);
    // Four full rows of 80 plus columns 0 to 77 of row 5 make 398 writes.
    EXPECT_EQ(bild.Folge().size(), 4u * 80u + 78u);
    ASSERT_FALSE(bild.Folge().empty());
    EXPECT_EQ(bild.Folge().back().x, 77);
    // Grid row 5 is picture row 60 - 5 = 55.
    EXPECT_EQ(bild.Folge().back().y, 60 - 5);
}

// Pools that could start fewer threads than asked for, or none.
struct Poolfall {
    const char* name;
    unsigned angefordert;
    unsigned gestartet;
};

using Poolbild = pruef::Ansichtsfall;

void PrintTo(const Poolfall& f, std::ostream* os) { *os << f.name; }

class ZeichnenMitKleinemWerk : public testing::TestWithParam<std::tuple<Poolfall, Poolbild>> { };

TEST_P(ZeichnenMitKleinemWerk, SamePictureWritesAndMessage)
{
    const auto& [pool, b] = GetParam();
    unsigned versuche = 0;
    // The starter hands out real threads for the first gestartet calls and then throws a
    // system_error with EAGAIN, as std::thread does when it cannot start a thread. versuche counts
    // every call, including the failed ones.
    Zeichenwerk werk(pool.angefordert, [&](std::function<void()> arbeit) {
        if (versuche++ >= pool.gestartet)
            throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
        return std::thread(std::move(arbeit));
    });
    // The pool must survive the failed start and keep just the threads that did start, down to
    // none.
    ASSERT_EQ(werk.Arbeiter(), pool.gestartet);
    const Zeichenparameter p = b.Parameter();
    Aufzeichnung einfach(80, 60);
    Aufzeichnung schnell(80, 60);
    // The expected result comes from the plain loop, so views with and without an error share one
    // check. The size is fixed at 80 x 60 because Poolbild carries none.
    const std::optional<std::string> erwartet =
        Meldung([&] { ZeichnenEinfach(p, b.typ, einfach); });
    EXPECT_EQ(Meldung([&] { Zeichnen(p, b.typ, schnell, werk); }), erwartet);
    EXPECT_TRUE(schnell.Folge() == einfach.Folge());
    EXPECT_TRUE(schnell.Pixel() == einfach.Pixel());
}

// Every pool is combined with every view, giving 3 * 4 = 12 instances, each named by Zeilenname
// from both parts.
INSTANTIATE_TEST_SUITE_P(
    Werke, ZeichnenMitKleinemWerk,
    testing::Combine(
        testing::Values(Poolfall{"OhneArbeiter", 3, 0}, Poolfall{"EinerVonDrei", 3, 1},
                        Poolfall{"ZweiVonDrei", 3, 2}),
        testing::Values(
            Poolbild{"Standard", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 200},
            Poolbild{"Exponential", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 100},
            Poolbild{"Breit", Funktionstyp::Grad2, 0, 1e1001L, -1.5L, 1.5L, 1000},
            Poolbild{"UeberlaufMittenInZeile5", Funktionstyp::Grad3, 0, 1e2466L, 0, 6e2466L, 50})),
    (pruef::Zeilenname<Poolfall, Poolbild>));

struct Parameterfall {
    const char* name;
    Funktionstyp typ;
    std::int32_t itermax;
};

void PrintTo(const Parameterfall& f, std::ostream* os) { *os << f.name; }

class ZeichnenMitParameterfehler : public testing::TestWithParam<Parameterfall> { };

// Both routines run for each bound, and bild is shared by all four calls, so the empty Folge at
// the end shows that none of them wrote.
TEST_P(ZeichnenMitParameterfehler, ThrowsBeforeWritingAnything)
{
    const Parameterfall& f = GetParam();
    Aufzeichnung bild(8, 6);
    // Overflowing bounds too: the parameters are checked first.
    for (const long double links : {-1.5L, -Groesste}) {
        const Zeichenparameter p = Ansicht(links, Groesste, -1.5L, 1.5L, f.itermax);
        EXPECT_THROW(Zeichnen(p, f.typ, bild, GemeinsamesWerk()), Parameterfehler);
        EXPECT_THROW(ZeichnenEinfach(p, f.typ, bild), Parameterfehler);
    }
    EXPECT_TRUE(bild.Folge().empty());
}

// TypNull and TypSieben cast values to Funktionstyp that are not among the types drawn above, and
// itermax values of 0 and -5 must both be rejected.
INSTANTIATE_TEST_SUITE_P(
    Parameter, ZeichnenMitParameterfehler,
    testing::Values(Parameterfall{"ItermaxNull", Funktionstyp::Grad2, 0},
                    Parameterfall{"ItermaxNegativ", Funktionstyp::Exponential, -5},
                    Parameterfall{"TypNull", static_cast<Funktionstyp>(0), 100},
                    Parameterfall{"TypSieben", static_cast<Funktionstyp>(7), 100}),
    [](const testing::TestParamInfo<Parameterfall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fraktal
