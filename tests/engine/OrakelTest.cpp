#include "fraktal/Iteration.h"
#include "fraktal/detail/Schritt.h"

#include "Orakel.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

// A rough count in double precision, only to pick points near the boundary
// cheaply; the expected counts come from the MPFR evaluation.
int GrobeAnzahl(int typ, int itermax, double cRe, double cIm)
{
    const std::complex<double> c(cRe, cIm);
    const double schranke = typ == 6 ? 200 : 10;
    std::complex<double> z = 0;
    for (int n = 1;; ++n) {
        z = (typ == 6 ? std::exp(z) : std::pow(z, typ + 1)) - c;
        if (std::norm(z) > schranke || n == itermax)
            return n;
    }
}

struct Punkt {
    long double cRe;
    long double cIm;
};

struct Ausschnitt {
    long double links, rechts, unten, oben;
    int spalten, zeilen;
    std::int32_t itermax;
};

// Grid points of the view whose rough count lies between 5 and itermax - 1,
// every k-th of them so that at most hoechstens remain.
std::vector<Punkt> Randpunkte(int typ, const Ausschnitt& a, std::size_t hoechstens)
{
    std::vector<Punkt> kandidaten;
    for (int j = 0; j < a.zeilen; ++j)
        for (int i = 0; i < a.spalten; ++i) {
            const long double cRe = a.links + (a.rechts - a.links) * i / a.spalten;
            const long double cIm = a.unten + (a.oben - a.unten) * j / a.zeilen;
            const int n =
                GrobeAnzahl(typ, a.itermax, static_cast<double>(cRe), static_cast<double>(cIm));
            if (n >= 5 && n < a.itermax)
                kandidaten.push_back({cRe, cIm});
        }
    const std::size_t schritt = kandidaten.size() / hoechstens + 1;
    std::vector<Punkt> auswahl;
    for (std::size_t k = 0; k < kandidaten.size(); k += schritt)
        auswahl.push_back(kandidaten[k]);
    return auswahl;
}

// The MPFR evaluation itself, on orbits worked by hand.
struct Handfall {
    const char* name;
    int typ;
    long double cRe;
    long double cIm;
    std::int32_t anzahl;
};

void PrintTo(const Handfall& h, std::ostream* os) { *os << h.name; }

class OrakelSelbst : public testing::TestWithParam<Handfall> { };

TEST_P(OrakelSelbst, CountsLikeTheHandCalculation)
{
    const Handfall& h = GetParam();
    const orakel::Ergebnis e = orakel::Iteration(100, h.typ, h.cRe, h.cIm);
    EXPECT_EQ(e.anzahl, h.anzahl);
    EXPECT_EQ(e.gefangen, h.anzahl == 100);
}

INSTANTIATE_TEST_SUITE_P(Handgerechnet, OrakelSelbst,
                         testing::Values(Handfall{"Grad2_TwoPointOne", 1, 2.1L, 0, 3},
                                         Handfall{"Grad2_Two", 1, 2, 0, 100},
                                         Handfall{"Grad2_BoundReachedExactly", 1, 3, 1, 2},
                                         Handfall{"Grad3_TwoPointOne", 2, 2.1L, 0, 2},
                                         Handfall{"Grad4_One", 3, 1, 0, 100},
                                         Handfall{"Grad5_ImaginaryUnit", 4, 0, 1, 3},
                                         Handfall{"Grad6_OnePointFive", 5, 1.5L, 0, 2},
                                         Handfall{"Exponential_Origin", 6, 0, 0, 3},
                                         Handfall{"Exponential_BoundReachedExactly", 6, -9, 10, 2}),
                         pruef::Zeilenname<Handfall>);

TEST(OrakelSelbst, OrbitOfTwoPointOne)
{
    // 0 -> -2,1 -> 4,41 - 2,1 = 2,31 -> 5,3361 - 2,1 = 3,2361.
    const auto bahn = orakel::Bahn(100, 1, 2.1L, 0);
    ASSERT_EQ(bahn.size(), 3u);
    EXPECT_EQ(bahn[0].x, -2.1L);
    EXPECT_NEAR(static_cast<double>(bahn[1].x), 2.31, 1e-15);
    EXPECT_NEAR(static_cast<double>(bahn[2].x), 3.2361, 1e-15);
    for (const orakel::Wert& w : bahn)
        EXPECT_EQ(w.y, 0.0L);
}

TEST(OrakelSelbst, ExtendedRangeOverflowsAndUnderflowsLikeTheProcessor)
{
    EXPECT_EQ(orakel::Exp(11356), expl(11356));
    EXPECT_TRUE(std::isinf(orakel::Exp(11357)));
    // Denormal results keep only the bits the x87 format has left.
    EXPECT_EQ(orakel::Exp(-11390), expl(-11390));
    EXPECT_EQ(orakel::Exp(-12000), 0.0L);
}

struct Vergleich {
    int punkte = 0;
    int abweichend = 0;
    int nahAmRand = 0; // counts between 5 and itermax - 1 by MPFR
    std::string beispiele;
};

Vergleich Vergleiche(int typ, const Ausschnitt& a, std::size_t hoechstens)
{
    Vergleich v;
    for (const Punkt& p : Randpunkte(typ, a, hoechstens)) {
        const orakel::Ergebnis e = orakel::Iteration(a.itermax, typ, p.cRe, p.cIm);
        std::int32_t anzahl = -1;
        const bool gefangen =
            Iteration(a.itermax, static_cast<Funktionstyp>(typ), anzahl, p.cRe, p.cIm);
        ++v.punkte;
        v.nahAmRand += e.anzahl >= 5 && e.anzahl < a.itermax;
        if (anzahl != e.anzahl || gefangen != e.gefangen) {
            if (++v.abweichend <= 5) {
                std::ostringstream s;
                s.precision(21);
                s << "\n  c = " << p.cRe << " + " << p.cIm << "i: " << anzahl << " instead of "
                  << e.anzahl;
                v.beispiele += s.str();
            }
        }
    }
    return v;
}

struct Potenz {
    const char* name;
    int typ;
    // A zoomed view across the boundary, with a higher itermax.
    Ausschnitt zoom;
};

void PrintTo(const Potenz& p, std::ostream* os) { *os << p.name; }

class Treue : public testing::TestWithParam<Potenz> { };

// 0,016 by 0,012 around a point near the boundary of the default view.
constexpr Ausschnitt Zoom(long double cRe, long double cIm, std::int32_t itermax)
{
    return {cRe - 0.008L, cRe + 0.008L, cIm - 0.006L, cIm + 0.006L, 100, 75, itermax};
}

constexpr Ausschnitt Standard{-1.5L, 2.5L, -1.5L, 1.5L, 200, 150, 100};

// Every product, factor and sum in the order written, rounded to 64 bits:
// the counts must agree exactly, also for long orbits where any other order
// of rounding would show.
TEST_P(Treue, PowerCountsEqualTheMpfrEvaluation)
{
    const Potenz& t = GetParam();
    for (const Ausschnitt& a : {Standard, t.zoom}) {
        const Vergleich v = Vergleiche(t.typ, a, 2000);
        EXPECT_GE(v.punkte, 300);
        EXPECT_GE(v.nahAmRand, v.punkte * 9 / 10);
        EXPECT_EQ(v.abweichend, 0) << "of " << v.punkte << " points:" << v.beispiele;
    }
}

// The engine's orbit, step by step with its own step function.
template <Funktionstyp T>
std::vector<orakel::Wert> EngineBahn(std::size_t schritte, long double cRe, long double cIm)
{
    std::vector<orakel::Wert> bahn;
    long double x = 0;
    long double y = 0;
    for (std::size_t n = 0; n < schritte; ++n) {
        detail::Schritt<T>(x, y, cRe, cIm);
        bahn.push_back({x, y});
    }
    return bahn;
}

std::vector<orakel::Wert> EngineBahn(int typ, std::size_t schritte, long double cRe,
                                     long double cIm)
{
    switch (typ) {
    case 1:
        return EngineBahn<Funktionstyp::Grad2>(schritte, cRe, cIm);
    case 2:
        return EngineBahn<Funktionstyp::Grad3>(schritte, cRe, cIm);
    case 3:
        return EngineBahn<Funktionstyp::Grad4>(schritte, cRe, cIm);
    case 4:
        return EngineBahn<Funktionstyp::Grad5>(schritte, cRe, cIm);
    default:
        return EngineBahn<Funktionstyp::Grad6>(schritte, cRe, cIm);
    }
}

// A count hardly ever changes with the last bit of one step (only for
// points within about 1e-18 of a count boundary), so the orbits themselves
// are compared: every step's x and y must be the same extended values.
TEST_P(Treue, PowerOrbitsEqualTheMpfrEvaluationBitForBit)
{
    const Potenz& t = GetParam();
    int punkte = 0;
    int abweichend = 0;
    std::string beispiele;
    for (const Ausschnitt& a : {Standard, t.zoom}) {
        for (const Punkt& p : Randpunkte(t.typ, a, 300)) {
            const auto erwartet = orakel::Bahn(a.itermax, t.typ, p.cRe, p.cIm);
            const auto bahn = EngineBahn(t.typ, erwartet.size(), p.cRe, p.cIm);
            ++punkte;
            for (std::size_t n = 0; n < erwartet.size(); ++n) {
                if (bahn[n].x == erwartet[n].x && bahn[n].y == erwartet[n].y)
                    continue;
                if (++abweichend <= 5) {
                    std::ostringstream s;
                    s.precision(21);
                    s << "\n  c = " << p.cRe << " + " << p.cIm << "i, step " << n + 1 << ": "
                      << bahn[n].x << " + " << bahn[n].y << "i instead of " << erwartet[n].x
                      << " + " << erwartet[n].y << "i";
                    beispiele += s.str();
                }
                break;
            }
        }
    }
    EXPECT_GE(punkte, 300);
    EXPECT_EQ(abweichend, 0) << "of " << punkte << " orbits:" << beispiele;
}

INSTANTIATE_TEST_SUITE_P(Potenzen, Treue,
                         testing::Values(Potenz{"Grad2", 1, Zoom(0.1L, -0.88L, 1000)},
                                         Potenz{"Grad3", 2, Zoom(-0.2L, -0.9L, 500)},
                                         Potenz{"Grad4", 3, Zoom(-0.12L, -0.76L, 500)},
                                         Potenz{"Grad5", 4, Zoom(-0.6L, -0.8L, 500)},
                                         Potenz{"Grad6", 5, Zoom(-0.16L, -0.68L, 500)}),
                         pruef::Zeilenname<Potenz>);

// e^x by F2XM1/FSCALE and sin, cos by FSINCOS are a few units off the
// correctly rounded values, and along a long orbit such a difference grows
// until a count may change. So for type 6: points with a short orbit
// (MPFR count up to 100) whose |z|^2 never came within a relative 1e-9 of
// 200 must agree exactly; of all points at most 1 % may differ.
TEST(Treue, ExponentialCountsAgreeWithMpfrUpToRareLongOrbits)
{
    int punkte = 0;
    int abweichend = 0;
    std::string strenge;
    for (const Ausschnitt& a : {Standard, Zoom(-0.88L, -1.46L, 500)}) {
        for (const Punkt& p : Randpunkte(6, a, 1500)) {
            const orakel::ErgebnisMitAbstand e =
                orakel::IterationMitAbstand(a.itermax, 6, p.cRe, p.cIm);
            std::int32_t anzahl = -1;
            const bool gefangen =
                Iteration(a.itermax, Funktionstyp::Exponential, anzahl, p.cRe, p.cIm);
            ++punkte;
            if (anzahl == e.ergebnis.anzahl && gefangen == e.ergebnis.gefangen)
                continue;
            ++abweichend;
            if (e.ergebnis.anzahl <= 100 && e.kleinsterAbstand > 1e-9) {
                std::ostringstream s;
                s.precision(21);
                s << "\n  c = " << p.cRe << " + " << p.cIm << "i: " << anzahl << " instead of "
                  << e.ergebnis.anzahl;
                strenge += s.str();
            }
        }
    }
    EXPECT_GE(punkte, 1500);
    EXPECT_LE(abweichend * 100, punkte) << abweichend << " of " << punkte << " differ";
    EXPECT_TRUE(strenge.empty()) << "short orbits away from the bound differ:" << strenge;
}

} // namespace
} // namespace fraktal
