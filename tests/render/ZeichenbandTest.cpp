#include "fraktal/Zeichenband.h"

#include "fraktal/Fehler.h"
#include "fraktal/Gleitkomma.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Aufzeichnung.h"
#include "pruef/Fehlermeldung.h"
#include "pruef/Renderer.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace fraktal {
namespace {

using pruef::Ansicht;
using pruef::Aufzeichnung;
using pruef::GemeinsamesWerk;
using pruef::Meldung;

struct Bandansicht {
    const char* name;
    Funktionstyp typ;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    std::int32_t itermax;
    int W;
    int H;
};

struct Bandhoehe {
    const char* name;
    int zeilen; // 0: the whole picture in one band
};

void PrintTo(const Bandansicht& a, std::ostream* os) { *os << a.name; }
void PrintTo(const Bandhoehe& b, std::ostream* os) { *os << b.name; }

class BandWieGanz : public testing::TestWithParam<std::tuple<Bandansicht, Bandhoehe>> { };

// The bands from the top down, as a poster is written, each into the same
// full-size target: together they must be the plain loop's picture, every
// pixel written once, each band writing its own rows only.
TEST_P(BandWieGanz, BandsTogetherAreThePlainPicture)
{
    const auto& [a, b] = GetParam();
    const Zeichenparameter p = Ansicht(a.links, a.rechts, a.unten, a.oben, a.itermax);
    Aufzeichnung ganz(a.W, a.H);
    ZeichnenEinfach(p, a.typ, ganz);

    const int hoehe = b.zeilen == 0 ? a.H : b.zeilen;
    Aufzeichnung baender(a.W, a.H);
    for (int erste = 0; erste < a.H; erste += hoehe) {
        const int zeilen = std::min(hoehe, a.H - erste);
        ZeichneBand(p, a.typ, baender, erste, zeilen, GemeinsamesWerk());
        for (const Aufzeichnung::Schreiben& s : baender.Folge())
            ASSERT_TRUE(s.y >= erste && s.y < erste + zeilen)
                << "row " << s.y << " in band at " << erste;
        ASSERT_EQ(baender.Folge().size(),
                  static_cast<std::size_t>(a.W) * static_cast<std::size_t>(zeilen));
        baender.Vergiss();
    }
    EXPECT_TRUE(baender.Pixel() == ganz.Pixel());
    for (int y = 0; y < a.H; ++y)
        for (int x = 0; x < a.W; ++x)
            ASSERT_EQ(baender.Schreibzahl(x, y), 1) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, BandWieGanz,
    testing::Combine(
        testing::Values(
            Bandansicht{"Grad2", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100, 41, 37},
            Bandansicht{"Grad3", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 100, 41, 37},
            Bandansicht{"Grad4", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 200, 41, 37},
            Bandansicht{"Grad5", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 200, 41, 37},
            Bandansicht{"Grad6", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 200, 41, 37},
            Bandansicht{"Exponential", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 200, 41,
                        37},
            // Steps of a few ulps: a grid value recomputed from its index
            // instead of replayed would differ.
            Bandansicht{"Grad2WinzigeSchritte", Funktionstyp::Grad2, 1.75L, 1.75L + 4e-17L, 0,
                        3e-17L, 300, 23, 61},
            // Near the point -i (i unmirrored) with rows a few ulps apart: an
            // imaginary part recomputed as unten + zeile * dy changes pixels.
            Bandansicht{"Grad2ZeilenWenigeUlpsAuseinander", Funktionstyp::Grad2, -2e-17L, 2e-17L,
                        -1 - 1.5e-17L, -1 + 1.5e-17L, 300, 23, 61},
            Bandansicht{"Grad2Seepferdchen", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 400,
                        40, 31},
            Bandansicht{"Grad4ObenUntenGespiegelt", Funktionstyp::Grad4, -1.5L, 2.5L, 1.5L, -1.5L,
                        100, 40, 29},
            // Beyond the fast path's proof: drawn by the plain loop band by band.
            Bandansicht{"Grad6UeberDerSchranke", Funktionstyp::Grad6, -1e1100L, 1e1100L, -1e1100L,
                        1e1100L, 100, 40, 33},
            Bandansicht{"ExponentialUeberDerSchranke", Funktionstyp::Exponential, -1e1100L, 2e1100L,
                        -1e1100L, 1e1100L, 100, 17, 23},
            Bandansicht{"EinPixelHoch", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100, 40, 1}),
        testing::Values(Bandhoehe{"Zeile1", 1}, Bandhoehe{"Zeilen2", 2}, Bandhoehe{"Zeilen5", 5},
                        Bandhoehe{"Zeilen16", 16}, Bandhoehe{"Ganz", 0})),
    [](const testing::TestParamInfo<std::tuple<Bandansicht, Bandhoehe>>& i) {
        return pruef::Zeilenname(i);
    });

struct Bandfehler {
    const char* name;
    Funktionstyp typ;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    const char* meldung; // of the whole drawing, worked out by hand
};

void PrintTo(const Bandfehler& f, std::ostream* os) { *os << f.name; }

class BandMitFehler : public testing::TestWithParam<Bandfehler> { };

// Every band that fails reports the whole drawing's error, and the bands
// that hold no failing point draw as usual.
TEST_P(BandMitFehler, FailingBandsReportTheWholeDrawingsError)
{
    const Bandfehler& f = GetParam();
    const Zeichenparameter p = Ansicht(f.links, f.rechts, f.unten, f.oben, 50);
    constexpr int W = 30;
    constexpr int H = 60;
    Aufzeichnung ganz(W, H);
    ASSERT_EQ(Meldung([&] { ZeichnenEinfach(p, f.typ, ganz); }), f.meldung);
    int fehlschlaege = 0;
    for (int erste = 0; erste < H; erste += 7) {
        Aufzeichnung band(W, H);
        const auto meldung = Meldung(
            [&] { ZeichneBand(p, f.typ, band, erste, std::min(7, H - erste), GemeinsamesWerk()); });
        if (meldung) {
            ++fehlschlaege;
            EXPECT_EQ(*meldung, f.meldung) << "band at " << erste;
        }
    }
    EXPECT_GT(fehlschlaege, 0);
}

constexpr long double Groesste = std::numeric_limits<long double>::max();
constexpr long double Unendlich = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Ansichten, BandMitFehler,
    testing::Values(
        // Grid rows 1, 2 escape at once; from row 3 the first square overflows.
        Bandfehler{"UeberlaufAbZeile3", Funktionstyp::Grad2, 0, 1, 0, 3e2467L, MeldungUeberlauf},
        Bandfehler{"UeberlaufDerBreite", Funktionstyp::Grad3, -Groesste, Groesste, 0, 1,
                   MeldungUeberlauf},
        Bandfehler{"LinksUnendlich", Funktionstyp::Exponential, Unendlich, 0, 0, 1,
                   MeldungUngueltig}),
    pruef::Zeilenname<Bandfehler>);

TEST(Band, RowsOutsideThePictureAreRefused)
{
    const Zeichenparameter p = pruef::Standardansicht();
    Aufzeichnung bild(8, 6);
    for (const auto& [erste, zeilen] :
         {std::pair{-1, 2}, std::pair{5, 2}, std::pair{0, 7}, std::pair{2, 0}})
        EXPECT_THROW(ZeichneBand(p, Funktionstyp::Grad2, bild, erste, zeilen, GemeinsamesWerk()),
                     std::out_of_range)
            << erste << " + " << zeilen;
    EXPECT_TRUE(bild.Folge().empty());
}

} // namespace
} // namespace fraktal
