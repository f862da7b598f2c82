/*
 * Checks the fast raster path in three ways. SchnellwegSicher must accept only views with finite
 * bounds no larger in magnitude than 1e1000 and at least one pixel in each direction.
 * ZaehleSichtbar's count for every visible pixel must equal Iteration's at the same point, for
 * each function type, for itermax values that end on or just past a block, and under several x87
 * control words. An unknown function type must be refused with Parameterfehler.
 */
#include "fraktal/schnell/Schnellraster.h"
#include "fraktal/Fehler.h"
#include "fraktal/Iteration.h"

#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <fpu_control.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

struct Sicherheitsfall {
    const char* name;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    int W;
    int H;
    // The verdict SchnellwegSicher is expected to give for these bounds and this pixel size.
    bool sicher;
};

void PrintTo(const Sicherheitsfall& f, std::ostream* os) { *os << f.name; }

class Schnellweg : public testing::TestWithParam<Sicherheitsfall> { };

TEST_P(Schnellweg, IsTakenOnlyForBoundedFiniteViewsWithPixels)
{
    // Only the bounds are set. All other parameters keep their default values, so the verdict
    // depends on the bounds and on W and H alone.
    const Sicherheitsfall& f = GetParam();
    Zeichenparameter p;
    p.links = f.links;
    p.rechts = f.rechts;
    p.unten = f.unten;
    p.oben = f.oben;
    EXPECT_EQ(SchnellwegSicher(p, f.W, f.H), f.sicher);
}

constexpr long double Unendlich = std::numeric_limits<long double>::infinity();
constexpr long double KeineZahl = std::numeric_limits<long double>::quiet_NaN();

// The cases probe the limits one at a time. Bounds of exactly ±1e1000 pass, while 1e1001 on any
// single side fails. An infinite or NaN bound fails, as does a width or height of 0. A single
// pixel whose bounds span nothing still passes.
INSTANTIATE_TEST_SUITE_P(
    Ansichten, Schnellweg,
    testing::Values(Sicherheitsfall{"Standard", -1.5L, 2.5L, -1.5L, 1.5L, 800, 600, true},
                    Sicherheitsfall{"EinPixel", 0, 0, 0, 0, 1, 1, true},
                    Sicherheitsfall{"AnDerSchranke", -1e1000L, 1e1000L, -1e1000L, 1e1000L, 800, 600,
                                    true},
                    Sicherheitsfall{"LinksUeberDerSchranke", -1e1001L, 0, 0, 1, 800, 600, false},
                    Sicherheitsfall{"ObenUeberDerSchranke", 0, 1, 0, 1e1001L, 800, 600, false},
                    Sicherheitsfall{"RechtsUnendlich", 0, Unendlich, 0, 1, 800, 600, false},
                    Sicherheitsfall{"UntenKeineZahl", 0, 1, KeineZahl, 1, 800, 600, false},
                    Sicherheitsfall{"BreiteNull", -1.5L, 2.5L, -1.5L, 1.5L, 0, 600, false},
                    Sicherheitsfall{"HoeheNull", -1.5L, 2.5L, -1.5L, 1.5L, 800, 0, false}),
    [](const testing::TestParamInfo<Sicherheitsfall>& info) {
        // The case name becomes the test-name suffix, so names must be unique and valid
        // identifiers.
        return std::string(info.param.name);
    });

// The counts of the visible points against Iteration at the grid values of
// the accumulated walk, formed here by the same additions.
using Zaehlfall = pruef::Ansichtsfall;

class Zaehlen : public testing::TestWithParam<Zaehlfall> { };

// The expected points are built the way the renderer walks the grid: dx and dy are added again and
// again rather than multiplied by the index. This keeps the rounding the same, so the expected
// counts are bit-exact. Row 0 only advances cIm, so the first tested row lies at unten + dy.
// Column W only advances cRe.
void PruefeZaehlung(const Zaehlfall& f)
{
    constexpr int W = 41;
    constexpr int H = 31;
    const Zeichenparameter p = f.Parameter();
    Zeichenwerk werk(2);
    const std::vector<std::int32_t> anzahl = ZaehleSichtbar(p, f.typ, W, H, werk);
    // Exactly one count per visible pixel, stored row by row.
    ASSERT_EQ(anzahl.size(), static_cast<std::size_t>(W * H));

    const long double dx = (f.rechts - f.links) / W;
    const long double dy = (f.oben - f.unten) / H;
    long double cIm = f.unten;
    int abweichungen = 0;
    for (int zeile = 0; zeile <= H; ++zeile) {
        long double cRe = f.links;
        for (int spalte = 0; spalte <= W; ++spalte) {
            if (zeile >= 1 && spalte < W) {
                std::int32_t erwartet = 0;
                Iteration(f.itermax, f.typ, erwartet, cRe, cIm);
                // Zeile 1 is the bottom row of the picture. For example, with W = 41 and H = 31,
                // zeile 1 and spalte 0 give index 30 * 41 = 1230, the start of the last row. Zeile
                // H maps to row 0 at the top.
                const std::size_t i = static_cast<std::size_t>((H - zeile) * W + spalte);
                // Every deviation fails the test, but only the first five are printed, so that a
                // badly wrong view does not flood the output.
                if (anzahl[i] != erwartet && ++abweichungen <= 5)
                    ADD_FAILURE() << "row " << zeile << ", column " << spalte << ": " << anzahl[i]
                                  << " instead of " << erwartet;
            }
            cRe += dx;
        }
        cIm += dy;
    }
}

TEST_P(Zaehlen, EveryVisiblePointHasThePlainCount) { PruefeZaehlung(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    AlleTypen, Zaehlen,
    testing::Values(
        Zaehlfall{"Grad2", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 250},
        Zaehlfall{"Grad2Rand", Funktionstyp::Grad2, 1.74L, 1.78L, -0.015L, 0.015L, 250},
        Zaehlfall{"Grad2Seepferdchen", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 1000},
        Zaehlfall{"Grad2Tief", Funktionstyp::Grad2, 0.7436434L, 0.7436444L, 0.1318255L, 0.13182625L,
                  3000},
        // The closed-form proofs: cardioid and disk about c = 1, up to where
        // they touch and up to the cusp.
        Zaehlfall{"Grad2KardioideUndKreis", Funktionstyp::Grad2, 0.6L, 0.9L, -0.15L, 0.15L, 2000},
        Zaehlfall{"Grad2Kreis", Funktionstyp::Grad2, 0.7L, 1.3L, -0.3L, 0.3L, 500},
        Zaehlfall{"Grad2Spitze", Funktionstyp::Grad2, -0.3L, -0.2L, -0.05L, 0.05L, 2000},
        // |x| >= 2 without escape: the block filter fires, the replay goes on.
        Zaehlfall{"Grad2SpitzeBeiZwei", Funktionstyp::Grad2, 1.9L, 2.1L, 0, 0, 400},
        // Points with |cRe| or |cIm| above 2,1 take the plain loop.
        Zaehlfall{"Grad2AmKernbereich", Funktionstyp::Grad2, 1.8L, 2.4L, -2.4L, 2.4L, 300},
        // The first steps and one block reach itermax exactly, or one step more.
        Zaehlfall{"Grad2ItermaxEinBlock", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 24},
        Zaehlfall{"Grad2ItermaxZweiBloeckeUndEins", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L,
                  37},
        Zaehlfall{"Grad3", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 250},
        Zaehlfall{"Grad3ItermaxEinBlock", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 24},
        Zaehlfall{"Grad4Tausend", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 1000},
        Zaehlfall{"Grad5AmKernbereich", Funktionstyp::Grad5, 1.8L, 2.4L, -2.4L, 2.4L, 300},
        Zaehlfall{"Grad6ItermaxEinBlockUndEins", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 22},
        Zaehlfall{"Grad4", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 250},
        Zaehlfall{"Grad5", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 250},
        Zaehlfall{"Grad6Gespiegelt", Funktionstyp::Grad6, 1.5L, -1.5L, 1.5L, -1.5L, 250},
        Zaehlfall{"Exponential", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 250},
        Zaehlfall{"ItermaxEins", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 1}),
    [](const testing::TestParamInfo<Zaehlfall>& info) { return std::string(info.param.name); });

// The exponential's rounding constant is only used where it is exact; the
// workers count under the caller's control word.
struct Steuerwortfall {
    const char* name;
    fpu_control_t wort;
};

void PrintTo(const Steuerwortfall& f, std::ostream* os) { *os << f.name; }

class ZaehlenMitSteuerwort : public testing::TestWithParam<Steuerwortfall> { };

// The x87 control word is swapped in for the exponential check and restored afterwards. An ASSERT
// inside PruefeZaehlung returns only from that helper, so the restore below still runs.
TEST_P(ZaehlenMitSteuerwort, ExponentialHasThePlainCount)
{
    fpu_control_t alt;
    _FPU_GETCW(alt);
    fpu_control_t wort = GetParam().wort;
    _FPU_SETCW(wort);
    PruefeZaehlung({"Exponential", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 250});
    _FPU_SETCW(alt);
}

// 0x037F is the x87 default: round to nearest, 64-bit significand, all exceptions masked. 0x0F7F
// sets the rounding bits to toward zero. 0x027F lowers the precision control to a 53-bit
// significand.
INSTANTIATE_TEST_SUITE_P(Steuerworte, ZaehlenMitSteuerwort,
                         testing::Values(Steuerwortfall{"Naechst64", 0x037F},
                                         Steuerwortfall{"GegenNull", 0x0F7F},
                                         Steuerwortfall{"Naechst53", 0x027F}),
                         pruef::Zeilenname<Steuerwortfall>);

TEST(Zaehlen, UnknownTypeIsRefused)
{
    // A non-empty view and a small itermax are given, so the throw can only come from the function
    // type.
    Zeichenparameter p;
    p.rechts = 1;
    p.oben = 1;
    p.itermax = 10;
    Zeichenwerk werk(1);
    EXPECT_THROW(ZaehleSichtbar(p, static_cast<Funktionstyp>(7), 4, 3, werk), Parameterfehler);
}

} // namespace
} // namespace fraktal
