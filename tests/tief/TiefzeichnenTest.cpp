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
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace {

using fraktal::Funktionstyp;

// x with `stellen` significant digits, as a plain decimal text.
std::string Dezimal(mpfr_srcptr x, int stellen)
{
    mpfr_exp_t e = 0;
    const std::unique_ptr<char, void (*)(char*)> roh(
        mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(stellen), x, MPFR_RNDN),
        mpfr_free_str);
    std::string ziffern(roh.get());
    std::string vorzeichen;
    if (ziffern.front() == '-') {
        vorzeichen = "-";
        ziffern.erase(0, 1);
    }
    return vorzeichen + "0." + ziffern + "e" + std::to_string(static_cast<long>(e));
}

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
    const long bits = static_cast<long>(f.breitenexponent) * 4 + 256;
    const int stellen = f.breitenexponent + 40;
    mpfr_t re, im, halb, hoehe, t;
    mpfr_inits2(bits, re, im, halb, hoehe, t, nullptr);
    if (f.typ == Funktionstyp::Grad2) {
        mpfr_set_si(re, 0, MPFR_RNDN);
        mpfr_set_si(im, -1, MPFR_RNDN);
    } else {
        const unsigned long grad = static_cast<unsigned long>(f.typ) + 1;
        mpfr_set_ui(re, 2, MPFR_RNDN);
        mpfr_rootn_ui(re, re, grad - 1, MPFR_RNDN);
        mpfr_set_si(im, 0, MPFR_RNDN);
    }
    mpfr_set_str(halb, ("5e-" + std::to_string(f.breitenexponent + 1)).c_str(), 10, MPFR_RNDN);
    mpfr_mul_ui(hoehe, halb, 3, MPFR_RNDN);
    mpfr_div_ui(hoehe, hoehe, 4, MPFR_RNDN);
    fraktal::Grenztexte g;
    mpfr_sub(t, re, halb, MPFR_RNDN);
    g.links = Dezimal(t, stellen);
    mpfr_add(t, re, halb, MPFR_RNDN);
    g.rechts = Dezimal(t, stellen);
    mpfr_sub(t, im, hoehe, MPFR_RNDN);
    g.unten = Dezimal(t, stellen);
    mpfr_add(t, im, hoehe, MPFR_RNDN);
    g.oben = Dezimal(t, stellen);
    mpfr_clears(re, im, halb, hoehe, t, nullptr);
    return g;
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

TEST(Tiefzeichner, RefusesTheExponentialAndViewsBeyondTheRange)
{
    const fraktal::Grenztexte tief{"0.5", "0.5000000000000000000000001", "0.1",
                                   "0.10000000000000000000000001"};
    EXPECT_THROW(fraktal::Tiefzeichner(tief, Funktionstyp::Exponential, 100, 8, 6),
                 fraktal::Tiefenfehler);
    // 5e-4902 wide: below 1e-4900.
    const fraktal::Grenztexte jenseits{"0", "0." + std::string(4901, '0') + "5", "0.1", "0.1"};
    EXPECT_THROW(fraktal::Tiefzeichner(jenseits, Funktionstyp::Grad2, 100, 8, 6),
                 fraktal::Tiefenfehler);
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

} // namespace
