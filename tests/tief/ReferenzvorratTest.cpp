// The reference orbit used again: a continued orbit equals the one
// computed afresh; the store hands out the kept orbit only where its point
// lies in the view, its precision suffices and its power is the view's;
// and every count drawn against a kept orbit, at a point off the view's
// centre, is the one a fresh orbit at the centre gives and the direct MPFR
// oracle agrees with. Orbits in Weitzahlen, for views past the extended
// range, are kept and continued alike; an extended orbit gets no more bits
// than keep the view in extended.

#include "fraktal/Referenzvorrat.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzahl.h"
#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Weitzahl.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using fraktal::Funktionstyp;
using fraktal::Grenztexte;
using fraktal::Tiefzahl;
using fraktal::tief::Weitzahl;

Tiefzahl Zahl(const std::string& text) { return Tiefzahl::AusText(text, ".", 4000); }

// a + b written with 90 significant digits.
std::string Summe(const std::string& a, const std::string& b)
{
    return (Zahl(a) + Zahl(b)).Text(90, ".");
}

Grenztexte Um(const std::string& re, const std::string& im, int breitenexponent)
{
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt(re, im, breitenexponent);
    return {g.links, g.rechts, g.unten, g.oben};
}

struct Fortsetzungsfall {
    const char* name;
    const char* re;
    const char* im;
    int grad;
    std::int32_t kurz;
    std::int32_t lang;
};

void PrintTo(const Fortsetzungsfall& f, std::ostream* os) { *os << f.name; }

class Fortsetzung : public testing::TestWithParam<Fortsetzungsfall> { };

// The values at which a and b differ.
template <typename T>
int Verschieden(const fraktal::tief::Bahnwerte<T>& a, const fraktal::tief::Bahnwerte<T>& b)
{
    int verschieden = 0;
    for (std::size_t n = 0; n < std::min(a.size(), b.size()); ++n)
        if (!(a[n] == b[n]))
            ++verschieden;
    return verschieden;
}

template <typename T>
void PruefeFortsetzung(const Fortsetzungsfall& f)
{
    const Tiefzahl re = Tiefzahl::AusText(f.re, ".", 300);
    const Tiefzahl im = Tiefzahl::AusText(f.im, ".", 300);
    const auto kurz = fraktal::tief::BerechneReferenz<T>(re, im, f.grad, f.kurz, {}, 300);
    ASSERT_FALSE(kurz.entkommen);
    ASSERT_EQ(kurz.Laenge(), static_cast<std::size_t>(f.kurz));
    const auto weiter = fraktal::tief::VerlaengereReferenz(kurz, f.lang, {});
    const auto frisch = fraktal::tief::BerechneReferenz<T>(re, im, f.grad, f.lang, {}, 300);
    ASSERT_EQ(weiter.x.size(), frisch.x.size());
    ASSERT_EQ(weiter.y.size(), frisch.y.size());
    EXPECT_EQ(Verschieden<T>(weiter.x, frisch.x), 0);
    EXPECT_EQ(Verschieden<T>(weiter.y, frisch.y), 0);
    EXPECT_TRUE(weiter.eta == frisch.eta);
    EXPECT_EQ(weiter.entkommen, frisch.entkommen);
    EXPECT_GT(weiter.Laenge(), kurz.Laenge());
    // The bound of the longer orbit covers its larger values.
    EXPECT_FALSE(weiter.eta < kurz.eta);
}

TEST_P(Fortsetzung, EqualsTheOrbitComputedAfresh) { PruefeFortsetzung<long double>(GetParam()); }

TEST_P(Fortsetzung, EqualsTheOrbitComputedAfreshInWeitzahlen)
{
    PruefeFortsetzung<Weitzahl>(GetParam());
}

// c = 0,25001 escapes from z^2 + c after about pi / sqrt(1e-5), some 990
// steps; the seahorse point stays beyond 3000.
INSTANTIATE_TEST_SUITE_P(
    Bahnen, Fortsetzung,
    testing::Values(Fortsetzungsfall{"Seepferdchen_z2", "0.7436438870371587", "0.1318259042053120",
                                     2, 300, 3000},
                    Fortsetzungsfall{"EntkommtDazwischen_z2", "-0.25001", "0", 2, 300, 3000},
                    Fortsetzungsfall{"Spitze_z4", "1.2599210498948731647672106072782283505702", "0",
                                     4, 20, 400}),
    [](const testing::TestParamInfo<Fortsetzungsfall>& info) {
        return std::string(info.param.name);
    });

// What the store does with the orbit of the first view when asked for the
// second.
enum class Folge {
    Dieselbe,    // the same orbit
    Fortgesetzt, // the same point, continued
    Neu,         // a new orbit at the view's centre
    Bevorzugt,   // a new orbit at the preferred point
};

struct Vorratsfall {
    const char* name;
    Grenztexte zweite;
    int grad;
    std::int32_t itermax;
    bool vorzug; // VorzugRe - i preferred before the second view
    Folge folge;
};

void PrintTo(const Vorratsfall& f, std::ostream* os) { *os << f.name; }

constexpr int W = 32;
constexpr int H = 24;
constexpr std::int32_t Itermax = 300;
// The preferred point: 2e-62 right of -i.
const char* const VorzugRe = "2e-62";

// The first view: 1e-30 wide about c = -i; its orbit there never escapes,
// and its precision, with the reserve, is enough down to about 1e-49.
Grenztexte Erste() { return Um("0", "-1", 30); }

class Vorrat : public testing::TestWithParam<Vorratsfall> { };

TEST_P(Vorrat, UsesTheKeptOrbitOnlyWhereItServes)
{
    const Vorratsfall& f = GetParam();
    fraktal::Referenzvorrat vorrat;
    const auto erste =
        vorrat.Referenz<long double>(fraktal::Tiefansicht(Erste(), W, H), 2, Itermax);
    ASSERT_EQ(erste->Laenge(), static_cast<std::size_t>(Itermax));
    if (f.vorzug)
        vorrat.Bevorzuge(Zahl(VorzugRe), Zahl("-1"), 0);
    const fraktal::Tiefansicht zweite(f.zweite, W, H);
    const auto bahn = vorrat.Referenz<long double>(zweite, f.grad, f.itermax);
    EXPECT_EQ(bahn->grad, f.grad);
    EXPECT_GE(bahn->bits, zweite.Bits());
    EXPECT_TRUE(bahn->entkommen || bahn->Laenge() >= static_cast<std::size_t>(f.itermax));
    switch (f.folge) {
    case Folge::Dieselbe:
        EXPECT_EQ(bahn, erste);
        break;
    case Folge::Fortgesetzt:
        EXPECT_NE(bahn, erste);
        EXPECT_TRUE(bahn->cRe == erste->cRe && bahn->cIm == erste->cIm);
        EXPECT_TRUE(std::equal(erste->x.begin(), erste->x.end(), bahn->x.begin()));
        break;
    case Folge::Neu:
        EXPECT_NE(bahn, erste);
        EXPECT_TRUE(bahn->cRe == zweite.MitteRe() && bahn->cIm == zweite.MitteIm());
        break;
    case Folge::Bevorzugt:
        EXPECT_NE(bahn, erste);
        EXPECT_TRUE(bahn->cRe == Zahl(VorzugRe) && bahn->cIm == Zahl("-1"));
        break;
    }
    // Asked again, the store keeps what it handed out last.
    EXPECT_EQ(vorrat.Referenz<long double>(zweite, f.grad, f.itermax), bahn);
}

// -i lies in the views 4e-32 right and 3e-32 above it (near their lower
// left corner), not in the one 1e-30 right of it.
INSTANTIATE_TEST_SUITE_P(
    Ansichten, Vorrat,
    testing::Values(
        Vorratsfall{"ZoomInsBild",
                    Um("0.00000000000000000000000000000004", Summe("-1", "3e-32"), 31), 2, Itermax,
                    false, Folge::Dieselbe},
        Vorratsfall{"SchrittZurueck", Um("0", "-1", 25), 2, Itermax, false, Folge::Dieselbe},
        Vorratsfall{"TieferImRahmenDerReserve", Um("0", "-1", 45), 2, Itermax, false,
                    Folge::Dieselbe},
        Vorratsfall{"WenigerIterationen", Erste(), 2, 100, false, Folge::Dieselbe},
        Vorratsfall{"VorzugNurFuerNeue", Um("0", "-1", 45), 2, Itermax, true, Folge::Dieselbe},
        Vorratsfall{"PunktAusserhalb", Um("0.000000000000000000000000000001", "-1", 31), 2, Itermax,
                    false, Folge::Neu},
        Vorratsfall{"ZuWenigBits", Um("0", "-1", 60), 2, Itermax, false, Folge::Neu},
        Vorratsfall{"AndererGrad", Erste(), 3, Itermax, false, Folge::Neu},
        Vorratsfall{"ZuKurz", Erste(), 2, 1000, false, Folge::Fortgesetzt},
        Vorratsfall{"ZuWenigBitsVorzugImBild", Um("0", "-1", 60), 2, Itermax, true,
                    Folge::Bevorzugt},
        Vorratsfall{"VorzugAusserhalb", Um("0.000000000000000000000000000001", "-1", 31), 2,
                    Itermax, true, Folge::Neu}),
    [](const testing::TestParamInfo<Vorratsfall>& info) { return std::string(info.param.name); });

// The orbit of -i + 1e-30 escapes after some 40 steps; a view about a point
// 1e-33 beside it gets one at its own centre, which it then keeps.
TEST(Vorrat, AnEscapedOrbitGivesWayToOneAtTheCentre)
{
    const std::string re = "0.000000000000000000000000000001";
    fraktal::Referenzvorrat vorrat;
    const auto erste =
        vorrat.Referenz<long double>(fraktal::Tiefansicht(Um(re, "-1", 31), W, H), 2, Itermax);
    ASSERT_TRUE(erste->entkommen);
    ASSERT_LT(erste->Laenge(), static_cast<std::size_t>(Itermax));
    const fraktal::Tiefansicht zweite(Um(Summe(re, "1e-33"), "-1", 32), W, H);
    const auto bahn = vorrat.Referenz<long double>(zweite, 2, Itermax);
    EXPECT_TRUE(bahn->cRe == zweite.MitteRe() && bahn->cIm == zweite.MitteIm());
    EXPECT_EQ(vorrat.Referenz<long double>(zweite, 2, Itermax), bahn);
}

std::vector<std::int32_t> Zaehle(fraktal::Tiefzeichner& zeichner, fraktal::Zeichenwerk& werk)
{
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(W) * H);
    zeichner.Zaehle(0, H, werk, anzahl);
    return anzahl;
}

// The counts against the kept orbit equal those against a fresh one at the
// centre, and the oracle's wherever it is sure (nearly everywhere: off the
// antenna's tip, a few points of the real line's neighbourhood take
// the oracle's two precisions apart); the view is not flat.
void PruefeGegenFrisch(const Grenztexte& g, Funktionstyp typ, std::int32_t itermax,
                       const std::vector<std::int32_t>& anzahl, fraktal::Zeichenwerk& werk)
{
    fraktal::Tiefzeichner frisch(g, typ, itermax, W, H);
    EXPECT_EQ(anzahl, Zaehle(frisch, werk));
    const auto soll = pruef::tief::Bild({g.links, g.rechts, g.unten, g.oben}, W, H,
                                        static_cast<int>(typ), itermax);
    int verschieden = 0;
    int verglichen = 0;
    std::int32_t kleinste = itermax;
    for (std::size_t k = 0; k < anzahl.size(); ++k) {
        if (!soll[k])
            continue;
        ++verglichen;
        kleinste = std::min(kleinste, soll[k]->anzahl);
        if (anzahl[k] != soll[k]->anzahl)
            ++verschieden;
    }
    EXPECT_EQ(verschieden, 0);
    EXPECT_GE(verglichen, static_cast<int>(anzahl.size()) * 19 / 20);
    EXPECT_LT(kleinste, itermax);
}

TEST(Wiederverwendung, AZoomIntoTheCornerCountsAsAFreshReference)
{
    fraktal::Zeichenwerk werk;
    fraktal::Referenzvorrat vorrat;
    fraktal::Tiefzeichner erste(Erste(), Funktionstyp::Grad2, 400, W, H, vorrat);
    Zaehle(erste, werk);
    // -i at a tenth of the width from the left and of the height from the
    // bottom.
    const Grenztexte zoom = Um("0.00000000000000000000000000000004", Summe("-1", "3e-32"), 31);
    fraktal::Tiefzeichner zweite(zoom, Funktionstyp::Grad2, 600, W, H, vorrat);
    EXPECT_TRUE(zweite.Referenz<long double>().cRe == erste.Referenz<long double>().cRe
                && zweite.Referenz<long double>().cIm == erste.Referenz<long double>().cIm);
    PruefeGegenFrisch(zoom, Funktionstyp::Grad2, 600, Zaehle(zweite, werk), werk);
}

// Six frames from 1e-20 to 1e-45 wide, their centres drawing nearer to the
// tip of z^4's antenna T by the width they lose (T at 0,3 of the width
// right of the centre), itermax rising: all drawn against one orbit at T.
TEST(Wiederverwendung, TheFramesOfASequenceShareOneOrbit)
{
    const std::string spitze = pruef::tief::SpitzeRe(4);
    fraktal::Zeichenwerk werk;
    fraktal::Referenzvorrat vorrat;
    const Grenztexte ende = Um(spitze, "0", 45);
    vorrat.Bevorzuge(Zahl(spitze).MitBits(fraktal::Tiefansicht(ende, W, H).Bits() + 64), Zahl("0"),
                     fraktal::Tiefansicht(ende, W, H).Bits() + 64);
    std::optional<Tiefzahl> punkt;
    for (int k = 0; k < 6; ++k) {
        const int e = 20 + 5 * k;
        const std::string re = Summe(spitze, "-3e-" + std::to_string(e + 1));
        const Grenztexte bild = Um(re, "0", e);
        const std::int32_t itermax = 200 + 100 * k;
        fraktal::Tiefzeichner zeichner(bild, Funktionstyp::Grad4, itermax, W, H, vorrat);
        if (!punkt)
            punkt = zeichner.Referenz<long double>().cRe;
        EXPECT_TRUE(zeichner.Referenz<long double>().cRe == *punkt) << "frame " << k;
        PruefeGegenFrisch(bild, Funktionstyp::Grad4, itermax, Zaehle(zeichner, werk), werk);
    }
}

TEST(Wiederverwendung, RefusesAnOrbitOfAnotherPower)
{
    const fraktal::Tiefansicht ansicht(Erste(), W, H);
    auto bahn = std::make_shared<const fraktal::tief::Referenzbahn<long double>>(
        fraktal::tief::BerechneReferenz<long double>(ansicht.MitteRe(), ansicht.MitteIm(), 3,
                                                     Itermax, {}));
    EXPECT_THROW(fraktal::Tiefzeichner(Erste(), Funktionstyp::Grad2, Itermax, W, H, bahn),
                 fraktal::Tiefenfehler);
}

// A view 1e-4950 wide about -i, past the extended range: its orbit is kept
// in Weitzahlen for a zoom into it and continued for a longer itermax.
TEST(VorratWeit, KeepsAndContinuesAnOrbitInWeitzahlen)
{
    fraktal::Referenzvorrat vorrat;
    const fraktal::Tiefansicht erste(Um("0", "-1", 4950), 4, 3);
    const auto bahn = vorrat.Referenz<Weitzahl>(erste, 2, 50);
    ASSERT_EQ(bahn->Laenge(), 50U);
    EXPECT_GE(bahn->bits, erste.Bits() + fraktal::Referenzreserve);
    const fraktal::Tiefansicht zoom(Um("0", "-1", 4960), 4, 3);
    EXPECT_EQ(vorrat.Referenz<Weitzahl>(zoom, 2, 50), bahn);
    const auto laenger = vorrat.Referenz<Weitzahl>(zoom, 2, 120);
    EXPECT_NE(laenger, bahn);
    EXPECT_EQ(laenger->Laenge(), 120U);
    EXPECT_TRUE(laenger->cRe == bahn->cRe && laenger->cIm == bahn->cIm);
    EXPECT_EQ(Verschieden<Weitzahl>(bahn->x, laenger->x), 0);
    // Drawn through the store, the view takes it.
    const fraktal::Tiefzeichner zeichner(Um("0", "-1", 4960), Funktionstyp::Grad2, 120, 4, 3,
                                         vorrat);
    EXPECT_TRUE(zeichner.Weit());
    EXPECT_EQ(&zeichner.Referenz<Weitzahl>(), laenger.get());
}

// The extended type holds a view while the reference's step error, at
// least 16 2^-bits, is no less than 2^32 times the smallest normal
// extended number, 2^-16382: for orbits of at most 16350 bits. A view
// whose own precision lies within 64 bits below that gets an extended
// orbit without the full reserve, and an extended orbit with it is refused
// for the view; one in Weitzahlen is taken.
TEST(VorratExtended, GivesNoReserveBeyondTheExtendedRange)
{
    constexpr long Hoechstbits = 16350;
    std::optional<Grenztexte> grenzen;
    for (int e = 4850; e < 4950 && !grenzen; ++e) {
        const Grenztexte g = Um("0", "-1", e);
        const long bits = fraktal::Tiefansicht(g, 4, 3).Bits();
        if (bits <= Hoechstbits - 8 && bits + fraktal::Referenzreserve > Hoechstbits)
            grenzen = g;
    }
    ASSERT_TRUE(grenzen);
    const fraktal::Tiefansicht ansicht(*grenzen, 4, 3);
    ASSERT_FALSE(fraktal::Tiefzeichner(*grenzen, Funktionstyp::Grad2, 20, 4, 3).Weit());
    fraktal::Referenzvorrat vorrat;
    const auto bahn = vorrat.Referenz<long double>(ansicht, 2, 20);
    EXPECT_GE(bahn->bits, ansicht.Bits());
    EXPECT_LE(bahn->bits, Hoechstbits);
    const fraktal::Tiefzeichner ueberVorrat(*grenzen, Funktionstyp::Grad2, 20, 4, 3, vorrat);
    EXPECT_FALSE(ueberVorrat.Weit());

    const long mitReserve = ansicht.Bits() + fraktal::Referenzreserve;
    const auto punkt = [&](const char* text) { return Tiefzahl::AusText(text, ".", mitReserve); };
    const auto extended = std::make_shared<const fraktal::tief::Referenzbahn<long double>>(
        fraktal::tief::BerechneReferenz<long double>(punkt("0"), punkt("-1"), 2, 20, {}));
    EXPECT_THROW(fraktal::Tiefzeichner(*grenzen, Funktionstyp::Grad2, 20, 4, 3, extended),
                 fraktal::Tiefenfehler);
    const auto weit = std::make_shared<const fraktal::tief::Referenzbahn<Weitzahl>>(
        fraktal::tief::BerechneReferenz<Weitzahl>(punkt("0"), punkt("-1"), 2, 20, {}));
    const fraktal::Tiefzeichner zeichner(*grenzen, Funktionstyp::Grad2, 20, 4, 3, weit);
    EXPECT_TRUE(zeichner.Weit());
}

} // namespace
