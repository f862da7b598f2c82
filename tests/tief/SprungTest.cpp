// Certified skips against the step-by-step loop: the same count for every
// pixel both decide, while most steps are skipped.

#include "fraktal/Tiefzeichnen.h"
#include "fraktal/tief/Sprungtabelle.h"
#include "fraktal/tief/Tiefpunkt.h"
#include "fraktal/tief/Weitzahl.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using fraktal::Funktionstyp;
using fraktal::tief::Sprungmodell;
using Sprungtabelle = fraktal::tief::Sprungtabelle<long double>;

// Tally for one view: `verschieden` counts pixels where both runs are sure yet disagree.
// `schritte` sums the counts reached with skips, and `gesprungen` counts how many of those
// iterations were skipped. The test needs the first to be zero and the last above a quarter of the
// second.
struct Vergleich {
    int verschieden = 0;
    std::int64_t schritte = 0;
    std::int64_t gesprungen = 0;
};

// Counts every pixel of the view twice, from the same reference and pixel offset: once step by
// step and once with the view's skip table. T is the orbit's number type, long double or Weitzahl,
// and must match the type the view was built with.
template <int D, typename T>
Vergleich Vergleiche(const fraktal::Tiefzeichner& z, std::int32_t itermax)
{
    Vergleich v;
    for (int r = 0; r < z.Ansicht().Hoehe(); ++r)
        for (int i = 0; i < z.Ansicht().Breite(); ++i) {
            const auto versatz = z.Pixelversatz<T>(i, r);
            const auto schritt = fraktal::tief::ZaehlePunkt<D>(z.Referenz<T>(), versatz, itermax);
            const auto sprung = fraktal::tief::ZaehlePunkt<D>(
                z.Referenz<T>(), versatz, itermax, fraktal::tief::VollesFehlermodell,
                fraktal::tief::detail::OhneBeobachter{}, {}, &z.Sprunge<T>());
            // Pixels that either run calls unsure are left out of the comparison. They still add
            // to both totals below.
            if (schritt.sicher && sprung.sicher && schritt.anzahl != sprung.anzahl)
                ++v.verschieden;
            // Both totals come from the skipping run, so gesprungen / schritte is the share of its
            // iterations that skips covered.
            v.schritte += sprung.anzahl;
            v.gesprungen += sprung.gesprungen;
        }
    return v;
}

// Points of a block started at the edge of its radius, with the largest
// offsets, iterated step by step: how many reach |z|^2 > 10 inside it
// (which the block must exclude, since it skips their decisions).
int AusgaengeInBloecken(const fraktal::tief::Referenzbahn<long double>& ref,
                        const Sprungtabelle& tabelle)
{
    // For each reference index m that starts a block, tries 16 start points. Delta takes one of
    // four axis ends of the block radius and dc one of four axis ends of the table's dc bound.
    // Both are shrunk by a factor 1 - 2^-20 so they lie just inside.
    int ausgaenge = 0;
    const std::size_t N = ref.Laenge();
    for (std::size_t m = 1; m < N; ++m) {
        std::size_t l = 0;
        const fraktal::tief::Sprung<long double>* sp = tabelle.Finde(m, 0, N, l);
        if (sp == nullptr)
            continue;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                // a = 0, 1, 2, 3 gives delta = +r, +ir, -r, -ir; b picks dc the same way from c.
                const long double r = sp->radius * (1 - 0x1p-20L);
                const long double c = tabelle.Dc() * (1 - 0x1p-20L);
                long double dre = a % 2 == 0 ? (a == 0 ? r : -r) : 0;
                long double dim = a % 2 == 1 ? (a == 1 ? r : -r) : 0;
                const long double cre = b % 2 == 0 ? (b == 0 ? c : -c) : 0;
                const long double cim = b % 2 == 1 ? (b == 1 ? c : -c) : 0;
                for (std::size_t k = m; k < m + l; ++k) {
                    const long double zre = ref.x[k];
                    const long double zim = ref.y[k];
                    // delta' = (2 Z + delta) delta - dc
                    const long double tre = 2 * zre + dre;
                    const long double tim = 2 * zim + dim;
                    const long double nre = tre * dre - tim * dim - cre;
                    dim = tre * dim + tim * dre - cim;
                    dre = nre;
                    const long double xre = ref.x[k + 1] + dre;
                    const long double xim = ref.y[k + 1] + dim;
                    // The full value is reference plus delta, tested against |z|^2 > 10. A start
                    // point counts at most once: its first escape ends its run through the block.
                    if (xre * xre + xim * xim > 10) {
                        ++ausgaenge;
                        break;
                    }
                }
            }
    }
    return ausgaenge;
}

// The picture size defaults to 32 x 24. The two deep Weitzahl cases shrink it to 4 x 3.
struct Sprungfall {
    const char* name;
    Funktionstyp typ;
    const char* re; // nullptr: the antenna's tip
    const char* im;
    int breitenexponent;
    std::int32_t itermax;
    int W = 32;
    int H = 24;
};

void PrintTo(const Sprungfall& f, std::ostream* os) { *os << f.name; }

// Picks the number type from the view itself. Views with Weit() set are compared in Weitzahlen,
// all others in long double.
template <int D>
Vergleich Vergleiche(const fraktal::Tiefzeichner& z, std::int32_t itermax)
{
    return z.Weit() ? Vergleiche<D, fraktal::tief::Weitzahl>(z, itermax)
                    : Vergleiche<D, long double>(z, itermax);
}

class Spruenge : public testing::TestWithParam<Sprungfall> { };

TEST_P(Spruenge, GiveTheCountsOfTheStepByStepLoop)
{
    const Sprungfall& f = GetParam();
    // The degree is the enum value plus one, so Grad2 gives 2. The switch turns this runtime
    // degree into the template argument D, and any degree not in 2 to 5 is run as 6.
    const int grad = static_cast<int>(f.typ) + 1;
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt(
        f.re != nullptr ? f.re : pruef::tief::SpitzeRe(grad), f.im, f.breitenexponent);
    // No store is passed, so the view computes its own reference at its centre, along with its own
    // skip table.
    const fraktal::Tiefzeichner z({g.links, g.rechts, g.unten, g.oben}, f.typ, f.itermax, f.W, f.H);
    Vergleich v;
    switch (grad) {
    case 2:
        v = Vergleiche<2>(z, f.itermax);
        break;
    case 3:
        v = Vergleiche<3>(z, f.itermax);
        break;
    case 4:
        v = Vergleiche<4>(z, f.itermax);
        break;
    case 5:
        v = Vergleiche<5>(z, f.itermax);
        break;
    default:
        v = Vergleiche<6>(z, f.itermax);
        break;
    }
    EXPECT_EQ(v.verschieden, 0);
    // The table must really be used, or this compares the loop with itself.
    EXPECT_GT(v.gesprungen, v.schritte / 4) << v.gesprungen << " of " << v.schritte;
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, Spruenge,
    testing::Values(
        Sprungfall{"z2_1e30_Spirale", Funktionstyp::Grad2, "0", "-1", 30, 3000},
        Sprungfall{"z2_1e300_Spirale", Funktionstyp::Grad2, "0", "-1", 300, 3000},
        Sprungfall{"z2_1e12_Hauptkoerper", Funktionstyp::Grad2, "0.71", "0.01", 12, 3000},
        Sprungfall{"z2_1e12_Referenz_entkommt", Funktionstyp::Grad2, "0.791", "0.145", 12, 3000},
        Sprungfall{"z3_1e40_Spitze", Funktionstyp::Grad3, nullptr, "0", 40, 2000},
        Sprungfall{"z4_1e40_Spitze", Funktionstyp::Grad4, nullptr, "0", 40, 2000},
        Sprungfall{"z5_1e40_Spitze", Funktionstyp::Grad5, nullptr, "0", 40, 2000},
        Sprungfall{"z6_1e40_Spitze", Funktionstyp::Grad6, nullptr, "0", 40, 2000},
        // Past the extended range, the blocks in Weitzahlen.
        Sprungfall{"z2_1e5000_Spirale_weit", Funktionstyp::Grad2, "0", "-1", 5000, 20000, 4, 3},
        Sprungfall{"z4_1e5000_Spitze_weit", Funktionstyp::Grad4, nullptr, "0", 5000, 10000, 4, 3}),
    [](const testing::TestParamInfo<Sprungfall>& info) { return std::string(info.param.name); });

// The reference of c = 0,791 + 0,145 i escapes at step 65 and comes near
// the circle before; with coarse blocks and the no-escape condition left
// out, blocks run over points that leave it.
TEST(Sprungtabelle, NoBlockLetsAPointEscapeInside)
{
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0.791", "0.145", 12);
    const fraktal::Tiefzeichner z({g.links, g.rechts, g.unten, g.oben}, Funktionstyp::Grad2, 2000,
                                  4, 3);
    ASSERT_EQ(z.Referenz<long double>().Laenge(), 65U);
    // Three precisions are tried: 2^-4, 2^-8 and the one Genauigkeit derives for 1e-6. Each is
    // built with the no-escape condition in place, and each must keep every tested start point of
    // every block below the bound.
    for (const long double genauigkeit : {0x1p-4L, 0x1p-8L, Sprungtabelle::Genauigkeit(1e-6L)}) {
        const Sprungtabelle tabelle(z.Referenz<long double>(), 2, 1e-6L, genauigkeit);
        EXPECT_EQ(AusgaengeInBloecken(z.Referenz<long double>(), tabelle), 0) << genauigkeit;
    }
    // The same 2^-8 table without that condition must fail the check. This shows
    // AusgaengeInBloecken can detect an escape at all, so the zeros above mean something.
    const Sprungtabelle ohneGrenze(z.Referenz<long double>(), 2, 1e-6L, 0x1p-8L, {},
                                   Sprungmodell{1, false});
    EXPECT_GT(AusgaengeInBloecken(z.Referenz<long double>(), ohneGrenze), 0);
}

} // namespace
