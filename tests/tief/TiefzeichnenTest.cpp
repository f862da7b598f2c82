// The deep renderer against the direct MPFR oracle, pixel for pixel, at
// widths from 1e-20 to 1e-1000, for z^2, z^4 and z^6. The views are centred
// on preperiodic points of the boundary, where the set has structure at
// every depth: c = -i for z^2 (its orbit 0, i, -1 + i, -i, -1 + i, ...
// under z^2 - c; the cycle multiplies distances by sqrt(32) every two
// steps, so a point 1e-1000 away escapes after about 2700), and for z^4 and z^6 the tip of the real
// antenna, the c with c^(D-1) = 2 (0, -c, c^D - c = c, c, ...), whose digits are written out by
// MPFR.

#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Zeichenwerk.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

using fraktal::Funktionstyp;

struct Tieffall {
    const char* name;
    Funktionstyp typ;
    int breitenexponent; // width 10^-breitenexponent, height 3/4 of it
    int W;
    int H;
    std::int32_t itermax;
};

void PrintTo(const Tieffall& f, std::ostream* os) { *os << f.name; }

// The bounds about the row's centre, with digits to spare beyond the width.
fraktal::Grenztexte Grenzen(const Tieffall& f)
{
    const pruef::tief::Grenzen g = f.typ == Funktionstyp::Grad2
        ? pruef::tief::UmPunkt("0", "-1", f.breitenexponent)
        : pruef::tief::UmPunkt(pruef::tief::SpitzeRe(static_cast<int>(f.typ) + 1), "0",
                               f.breitenexponent);
    return {g.links, g.rechts, g.unten, g.oben};
}

class TiefGegenOrakel : public testing::TestWithParam<Tieffall> { };

TEST_P(TiefGegenOrakel, EveryPixelWhereTheOracleIsSureMatches)
{
    const Tieffall& f = GetParam();
    const fraktal::Grenztexte g = Grenzen(f);
    fraktal::Zeichenwerk werk;
    fraktal::Tiefzeichner zeichner(g, f.typ, f.itermax, f.W, f.H);
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(f.W) * static_cast<std::size_t>(f.H));
    zeichner.Zaehle(0, f.H, werk, anzahl);

    const auto soll = pruef::tief::Bild({g.links, g.rechts, g.unten, g.oben}, f.W, f.H,
                                        static_cast<int>(f.typ), f.itermax);
    int verglichen = 0;
    int verschieden = 0;
    std::int32_t kleinste = f.itermax;
    for (std::size_t k = 0; k < anzahl.size(); ++k) {
        if (!soll[k])
            continue;
        ++verglichen;
        kleinste = std::min(kleinste, soll[k]->anzahl);
        if (anzahl[k] != soll[k]->anzahl && ++verschieden <= 5)
            ADD_FAILURE() << "pixel " << k % static_cast<std::size_t>(f.W) << ", "
                          << k / static_cast<std::size_t>(f.W) << ": " << anzahl[k]
                          << " instead of " << soll[k]->anzahl;
    }
    EXPECT_EQ(verschieden, 0);
    // The oracle decided nearly every pixel, and the view is not flat.
    EXPECT_GE(verglichen, static_cast<int>(anzahl.size()) * 99 / 100);
    EXPECT_LT(kleinste, f.itermax);
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, TiefGegenOrakel,
    testing::Values(Tieffall{"z2_1e20", Funktionstyp::Grad2, 20, 64, 48, 300},
                    Tieffall{"z2_1e50", Funktionstyp::Grad2, 50, 64, 48, 400},
                    Tieffall{"z2_1e100", Funktionstyp::Grad2, 100, 64, 48, 600},
                    Tieffall{"z2_1e300", Funktionstyp::Grad2, 300, 64, 48, 1000},
                    Tieffall{"z2_1e1000", Funktionstyp::Grad2, 1000, 32, 24, 3500},
                    Tieffall{"z4_1e20", Funktionstyp::Grad4, 20, 64, 48, 300},
                    Tieffall{"z4_1e50", Funktionstyp::Grad4, 50, 64, 48, 300},
                    Tieffall{"z4_1e100", Funktionstyp::Grad4, 100, 64, 48, 400},
                    Tieffall{"z4_1e300", Funktionstyp::Grad4, 300, 64, 48, 800},
                    Tieffall{"z4_1e1000", Funktionstyp::Grad4, 1000, 32, 24, 2000},
                    Tieffall{"z6_1e20", Funktionstyp::Grad6, 20, 64, 48, 300},
                    Tieffall{"z6_1e50", Funktionstyp::Grad6, 50, 64, 48, 300},
                    Tieffall{"z6_1e100", Funktionstyp::Grad6, 100, 64, 48, 400},
                    Tieffall{"z6_1e300", Funktionstyp::Grad6, 300, 64, 48, 600},
                    Tieffall{"z6_1e1000", Funktionstyp::Grad6, 1000, 32, 24, 1500}),
    [](const testing::TestParamInfo<Tieffall>& info) { return std::string(info.param.name); });

// Past the extended range, where the differences are Weitzahlen: tiny
// pictures against the oracle, every pixel, and the share of pixels the
// bound left to the balls. The spiral about -i and the tip of z^4's
// antenna 1e-5000 wide (escapes after about 13500 and 5500 steps) on
// 5 x 3 pixels, and the tip c = 2 of z^2 1e-20000 wide (z -> 4z near the
// fixed point 2, so about 33200 steps) on 1 x 5, one pixel per thread of
// the oracle, which iterates each at 66 500 and 133 064 bits. No pixel is
// the centre or on the axis.
struct Weitfall {
    const char* name;
    Funktionstyp typ;
    const char* re; // nullptr: the antenna's tip to 5100 digits
    const char* im;
    int breitenexponent;
    int W;
    int H;
    std::int32_t itermax;
};

void PrintTo(const Weitfall& f, std::ostream* os) { *os << f.name; }

class WeitGegenOrakel : public testing::TestWithParam<Weitfall> { };

TEST_P(WeitGegenOrakel, EveryPixelMatchesAndFewNeedBalls)
{
    const Weitfall& f = GetParam();
    const int grad = static_cast<int>(f.typ) + 1;
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt(
        f.re != nullptr ? f.re : pruef::tief::SpitzeRe(grad, 5100), f.im, f.breitenexponent);
    fraktal::Zeichenwerk werk;
    fraktal::Tiefzeichner zeichner({g.links, g.rechts, g.unten, g.oben}, f.typ, f.itermax, f.W,
                                   f.H);
    ASSERT_TRUE(zeichner.Weit());
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(f.W) * static_cast<std::size_t>(f.H));
    zeichner.Zaehle(0, f.H, werk, anzahl);

    const auto soll = pruef::tief::Bild(g, f.W, f.H, static_cast<int>(f.typ), f.itermax);
    int verschieden = 0;
    std::int32_t kleinste = f.itermax;
    std::int32_t groesste = 0;
    for (std::size_t k = 0; k < anzahl.size(); ++k) {
        ASSERT_TRUE(soll[k]) << "the oracle is unsure of pixel " << k;
        kleinste = std::min(kleinste, soll[k]->anzahl);
        groesste = std::max(groesste, soll[k]->anzahl);
        if (anzahl[k] != soll[k]->anzahl && ++verschieden <= 5)
            ADD_FAILURE() << "pixel " << k % static_cast<std::size_t>(f.W) << ", "
                          << k / static_cast<std::size_t>(f.W) << ": " << anzahl[k]
                          << " instead of " << soll[k]->anzahl;
    }
    EXPECT_EQ(verschieden, 0);
    EXPECT_LT(kleinste, groesste);
    // The Weitzahlen decide nearly every pixel. Long double differences
    // would underflow here, and a bound of at least the extended Winzig,
    // far above the offsets, would grow to the orbit's size long before the
    // differences do and leave the pixels to the balls.
    const std::int64_t kugeln = zeichner.Statistik().nachgerechnet;
    RecordProperty("Kugelanteil", std::to_string(kugeln) + " von " + std::to_string(anzahl.size()));
    std::printf("%s: counts %d to %d, %lld of %zu pixels by balls\n", f.name, kleinste, groesste,
                static_cast<long long>(kugeln), anzahl.size());
    EXPECT_LE(kugeln * 4, static_cast<std::int64_t>(anzahl.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, WeitGegenOrakel,
    testing::Values(
        Weitfall{"z2_1e5000_Spirale", Funktionstyp::Grad2, "0", "-1", 5000, 5, 3, 15000},
        Weitfall{"z4_1e5000_Spitze", Funktionstyp::Grad4, nullptr, "0", 5000, 5, 3, 6500},
        Weitfall{"z2_1e20000_Spitze", Funktionstyp::Grad2, "2", "0", 20000, 1, 5, 35000}),
    [](const testing::TestParamInfo<Weitfall>& info) { return std::string(info.param.name); });

TEST(Tiefzeichner, RefusesTheExponentialAndViewsBeyondTheRange)
{
    const fraktal::Grenztexte tief{"0.5", "0.5000000000000000000000001", "0.1",
                                   "0.10000000000000000000000001"};
    EXPECT_THROW(fraktal::Tiefzeichner(tief, Funktionstyp::Exponential, 100, 8, 6),
                 fraktal::Tiefenfehler);
    // 5e-100001 wide: below 1e-100000.
    const fraktal::Grenztexte jenseits{"0", "0." + std::string(100000, '0') + "5", "0.1", "0.1"};
    EXPECT_THROW(fraktal::Tiefzeichner(jenseits, Funktionstyp::Grad2, 100, 8, 6),
                 fraktal::Tiefenfehler);
}

// The floor itself is drawn (here one step of one pixel), in Weitzahlen.
TEST(Tiefzeichner, DrawsAViewAsNarrowAsTheFloor)
{
    const fraktal::Grenztexte grenze{"0", "0." + std::string(99999, '0') + "1", "0.1", "0.1"};
    fraktal::Tiefzeichner zeichner(grenze, Funktionstyp::Grad2, 1, 1, 1);
    EXPECT_TRUE(zeichner.Weit());
    fraktal::Zeichenwerk werk(1);
    std::vector<std::int32_t> anzahl(1);
    zeichner.Zaehle(0, 1, werk, anzahl);
    EXPECT_EQ(anzahl[0], 1);
}

TEST(Tiefzeichner, StopsWhenAsked)
{
    Tieffall f{"z2", Funktionstyp::Grad2, 50, 64, 48, 400};
    const fraktal::Grenztexte g = Grenzen(f);
    std::stop_source quelle;
    quelle.request_stop();
    fraktal::Zeichenwerk werk;
    EXPECT_THROW(fraktal::Tiefzeichner(g, f.typ, 100000, f.W, f.H, quelle.get_token()),
                 fraktal::Zeichenabbruch);
    fraktal::Tiefzeichner zeichner(g, f.typ, f.itermax, f.W, f.H);
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(f.W * f.H));
    EXPECT_THROW(zeichner.Zaehle(0, f.H, werk, anzahl, quelle.get_token()),
                 fraktal::Zeichenabbruch);
}

// A pixel of the set with itermax 2^31 - 1 would take minutes: a stop
// asked for meanwhile ends it within milliseconds. The view's centre
// 5 - 4,9i escapes at once (a reference orbit of one step); its one pixel
// (0, 0) is links + i oben = 0,1i, whose orbit converges.
TEST(Tiefzeichner, StopsWithinALongPixel)
{
    const fraktal::Grenztexte g{"0", "10", "-9.9", "0.1"};
    fraktal::Tiefzeichner zeichner(g, Funktionstyp::Grad2, 2147483647, 1, 1);
    fraktal::Zeichenwerk werk(1);
    std::vector<std::int32_t> anzahl(1);
    std::stop_source quelle;
    std::promise<bool> abgebrochen;
    std::jthread zeichnung([&] {
        try {
            zeichner.Zaehle(0, 1, werk, anzahl, quelle.get_token());
            abgebrochen.set_value(false);
        } catch (const fraktal::Zeichenabbruch&) {
            abgebrochen.set_value(true);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    quelle.request_stop();
    std::future<bool> ende = abgebrochen.get_future();
    // Generous, so that only a stop that never comes fails.
    ASSERT_EQ(ende.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(ende.get());
}

} // namespace
