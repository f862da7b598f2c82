#include "fraktal/schnell/Innenbeweis.h"
#include "fraktal/detail/Schritt.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <xmmintrin.h>

namespace fraktal {
namespace {

using Punkt = std::complex<long double>;

constexpr long double Pi = 3.14159265358979323846L;

// Points of z^2 - c whose cycle has multiplier rho e^(i theta), theta over a
// full turn: for rho < 1 inside, near the boundary as rho -> 1, outside
// beyond. Main cardioid: fixed point z = lambda / 2, c = z^2 - z. The disk of
// period 2 about c = 1: c = 1 + lambda / 4.
std::vector<Punkt> Kardioide(long double rho)
{
    std::vector<Punkt> punkte;
    for (int k = 0; k < 90; ++k) {
        const Punkt lambda = std::polar(rho, 2 * Pi * k / 90);
        punkte.push_back(lambda * lambda / 4.0L - lambda / 2.0L);
    }
    return punkte;
}

std::vector<Punkt> Zweierkreis(long double rho)
{
    std::vector<Punkt> punkte;
    for (int k = 0; k < 90; ++k)
        punkte.push_back(1.0L + std::polar(rho, 2 * Pi * k / 90) / 4.0L);
    return punkte;
}

// A grid of the view.
std::vector<Punkt> Gitter(long double links, long double rechts, long double unten,
                          long double oben)
{
    std::vector<Punkt> punkte;
    for (int j = 0; j < 30; ++j)
        for (int i = 0; i < 40; ++i)
            punkte.emplace_back(links + (rechts - links) * i / 39, unten + (oben - unten) * j / 29);
    return punkte;
}

// Just outside the cusp c = -1/4: the orbit crawls through the bottleneck
// near z = 1/2 for about pi / sqrt(eps) steps, then escapes.
std::vector<Punkt> Flaschenhals()
{
    std::vector<Punkt> punkte;
    for (const long double eps : {1e-4L, 1e-5L, 1e-6L, 3e-7L})
        for (const long double im : {0.0L, 1e-9L})
            punkte.emplace_back(-0.25L - eps, im);
    return punkte;
}

constexpr std::int32_t Itermax = 10000;
// The exponential's steps cost about twenty times as much.
constexpr std::int32_t ItermaxExp = 2000;

struct Bilanz {
    int bewiesen = 0;
    int falsch = 0; // proved, yet the plain loop escapes
    std::string erstesFalsches;
};

// A proof of c from the state after start steps, whose plain count is soll.
void Verbuche(Bilanz& b, const Punkt& c, std::int32_t start, std::int32_t soll,
              std::int32_t itermax = Itermax)
{
    ++b.bewiesen;
    if (soll != itermax && ++b.falsch == 1) {
        std::ostringstream text;
        text << "c = " << c << " from step " << start << " proved, escapes at " << soll;
        b.erstesFalsches = text.str();
    }
}

// Each point from the states after the given steps: a proof must agree
// with Iteriere.
template <Funktionstyp T, detail::Kreisschrittfunktion<T> S>
Bilanz Pruefe(const std::vector<Punkt>& punkte, std::int32_t itermax,
              std::initializer_list<std::int32_t> starts)
{
    Bilanz b;
    for (const Punkt& c : punkte) {
        std::int32_t soll = 0;
        detail::Iteriere<T>(itermax, soll, c.real(), c.imag());
        for (const std::int32_t start : starts) {
            if (soll <= start)
                break;
            long double x = 0;
            long double y = 0;
            for (std::int32_t n = 0; n < start; ++n)
                detail::Schritt<T>(x, y, c.real(), c.imag());
            std::int32_t n = start;
            const bool fertig = detail::BeweiseGefangen<T, &detail::Schritt<T>, S>(
                x, y, n, itermax, c.real(), c.imag());
            if (!fertig || n != itermax || soll < start + detail::Innenperiode)
                continue;
            Verbuche(b, c, start, soll, itermax);
        }
    }
    return b;
}

// z^2 from the states after 12, 48, 96 and 200 steps.
template <detail::Kreisschrittfunktion<Funktionstyp::Grad2> S>
Bilanz Pruefe(const std::vector<Punkt>& punkte)
{
    return Pruefe<Funktionstyp::Grad2, S>(punkte, Itermax, {12, 48, 96, 200});
}

struct Punktmenge {
    const char* name;
    std::vector<Punkt> punkte;
    bool beweisbar;   // some proofs expected from the search
    bool geschlossen; // some expected from the closed form
};

void PrintTo(const Punktmenge& m, std::ostream* os) { *os << m.name; }

// No proof the plain loop contradicts, and some where some are expected.
void ErwarteRichtig(const Bilanz& b, bool beweisbar)
{
    EXPECT_EQ(b.falsch, 0) << b.erstesFalsches;
    if (beweisbar) {
        EXPECT_GT(b.bewiesen, 0);
    }
}

class Innenbeweis : public testing::TestWithParam<Punktmenge> { };

TEST_P(Innenbeweis, ProvesOnlyWhatThePlainLoopConfirms)
{
    const Punktmenge& m = GetParam();
    ErwarteRichtig(Pruefe<&detail::Kreisschritt<Funktionstyp::Grad2>>(m.punkte), m.beweisbar);
}

std::vector<Punktmenge> Punktmengen()
{
    return {
        {"Standard", Gitter(-1.5L, 2.5L, -1.5L, 1.5L), true, true},
        {"Rand", Gitter(1.74L, 1.78L, -0.015L, 0.015L), true, false},
        {"Seepferdchen", Gitter(0.73L, 0.77L, 0.085L, 0.115L), false, false},
        {"Beruehrpunkt", Gitter(0.74L, 0.76L, -0.01L, 0.01L), false, false},
        {"KardioideInnen", Kardioide(0.9L), true, true},
        {"KardioideNahe", Kardioide(0.999L), false, false},
        {"KardioideAufDemRand", Kardioide(1), false, false},
        {"KardioideAussen", Kardioide(1.001L), false, false},
        {"ZweierkreisInnen", Zweierkreis(0.9L), true, true},
        {"ZweierkreisNahe", Zweierkreis(0.999L), false, false},
        {"ZweierkreisAussen", Zweierkreis(1.001L), false, false},
        {"Flaschenhals", Flaschenhals(), false, false},
    };
}

INSTANTIATE_TEST_SUITE_P(Punkte, Innenbeweis, testing::ValuesIn(Punktmengen()),
                         pruef::Zeilenname<Punktmenge>);

// Kreisschritt with the growth of the disk taken as |m| r instead of
// 2 |m| r: an enclosure that is too small.
detail::Kreis<double> ZuKlein(const detail::Kreis<double>& k, double cRe, double cIm,
                              const detail::Rundungsrand& rand)
{
    detail::Kreis<double> n = detail::Kreisschritt<Funktionstyp::Grad2>(k, cRe, cIm, rand);
    n.r -= std::sqrt(k.x * k.x + k.y * k.y) * k.r;
    return n;
}

// The closed-form cycles against hand calculation, from the roots of
// z^2 - z - c (cardioid) and z^2 + z + 1 - c (disk about c = 1).
struct Geschlossenfall {
    const char* name;
    Punkt c;
    Punkt w;              // the orbit point the 2-cycle's point is chosen near
    std::int32_t periode; // 0: no attracting cycle in closed form
    Punkt z;
    long double betrag;
};

void PrintTo(const Geschlossenfall& f, std::ostream* os) { *os << f.name; }

class Geschlossen : public testing::TestWithParam<Geschlossenfall> { };

TEST_P(Geschlossen, FindsTheAttractingCycleOfCardioidAndDisk)
{
    const Geschlossenfall& f = GetParam();
    detail::Zyklus<double> z{};
    const bool gefunden =
        detail::GeschlossenerZyklus(f.c.real(), f.c.imag(), f.w.real(), f.w.imag(), z);
    ASSERT_EQ(gefunden, f.periode != 0);
    if (!gefunden)
        return;
    EXPECT_EQ(z.p, f.periode);
    EXPECT_NEAR(static_cast<double>(z.x), static_cast<double>(f.z.real()), 1e-12);
    EXPECT_NEAR(static_cast<double>(z.y), static_cast<double>(f.z.imag()), 1e-12);
    EXPECT_NEAR(static_cast<double>(z.betrag), static_cast<double>(f.betrag), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, Geschlossen,
    testing::Values(
        Geschlossenfall{"Null", {0, 0}, {0, 0}, 1, {0, 0}, 0},
        Geschlossenfall{"KardioideReell", {-0.1875L, 0}, {0, 0}, 1, {0.25L, 0}, 0.5L},
        Geschlossenfall{"KardioideKomplex",
                        {0, 0.5L},
                        {0, 0},
                        1,
                        {-0.1360098247570345L, -0.39307568887871164L},
                        0.8318826109924715L},
        Geschlossenfall{"KardioideSchief",
                        {0.3L, 0.2L},
                        {0, 0},
                        1,
                        {-0.25340394063741833L, -0.13273092242575063L},
                        0.5721225564459519L},
        Geschlossenfall{"KreismitteBeiNull", {1, 0}, {0, 0}, 2, {0, 0}, 0},
        Geschlossenfall{"KreismitteBeiMinusEins", {1, 0}, {-1, 0}, 2, {-1, 0}, 0},
        Geschlossenfall{"KreisNaheNull", {1.2L, 0}, {0, 0}, 2, {0.17082039324993692L, 0}, 0.8L},
        Geschlossenfall{
            "KreisNaheMinusEins", {1.2L, 0}, {-1, 0}, 2, {-1.170820393249937L, 0}, 0.8L},
        Geschlossenfall{"Spitze", {-0.25L, 0}, {0, 0}, 0, {}, 0},
        Geschlossenfall{"Beruehrpunkt", {0.75L, 0}, {0, 0}, 0, {}, 0},
        Geschlossenfall{"Aussen", {2, 0}, {0, 0}, 0, {}, 0},
        Geschlossenfall{"UeberDerKardioide", {0.5L, 0.7L}, {0, 0}, 0, {}, 0}),
    pruef::Zeilenname<Geschlossenfall>);

// BeweiseGeschlossen from the states after 0, 16 and 48 steps: a proof must
// agree with Iteriere.
Bilanz PruefeGeschlossen(const std::vector<Punkt>& punkte)
{
    Bilanz b;
    for (const Punkt& c : punkte) {
        std::int32_t soll = 0;
        detail::Iteriere<Funktionstyp::Grad2>(Itermax, soll, c.real(), c.imag());
        long double x = 0;
        long double y = 0;
        std::int32_t n = 0;
        for (const std::int32_t start : {0, 16, 48}) {
            if (soll <= start)
                break;
            for (; n < start; ++n)
                detail::Schritt<Funktionstyp::Grad2>(x, y, c.real(), c.imag());
            if (!detail::BeweiseGeschlossen(c.real(), c.imag(), x, y))
                continue;
            Verbuche(b, c, start, soll);
        }
    }
    return b;
}

class InnenbeweisGeschlossen : public testing::TestWithParam<Punktmenge> { };

TEST_P(InnenbeweisGeschlossen, ProvesOnlyWhatThePlainLoopConfirms)
{
    const Punktmenge& m = GetParam();
    ErwarteRichtig(PruefeGeschlossen(m.punkte), m.geschlossen);
}

INSTANTIATE_TEST_SUITE_P(Punkte, InnenbeweisGeschlossen, testing::ValuesIn(Punktmengen()),
                         pruef::Zeilenname<Punktmenge>);

// The disks of z^2 are computed in double precision, whose rounding the
// SSE control register sets apart from the x87 control word: both kinds of
// bound must hold in every rounding direction, and with results and inputs
// below the normal range flushed to zero.
struct Umgebungsfall {
    const char* name;
    int rundung;             // for fesetround: the x87 and the SSE unit
    unsigned int sseZusatz;  // MXCSR bits set on top
    unsigned int sseRundung; // MXCSR rounding bits, or 0 to keep fesetround's
};

void PrintTo(const Umgebungsfall& f, std::ostream* os) { *os << f.name; }

class Rechenumgebung {
public:
    explicit Rechenumgebung(const Umgebungsfall& f)
    {
        std::fegetenv(&alt_);
        std::fesetround(f.rundung);
        unsigned int csr = _mm_getcsr() | f.sseZusatz;
        if (f.sseRundung != 0)
            csr = (csr & ~0x6000u) | f.sseRundung;
        _mm_setcsr(csr);
    }
    ~Rechenumgebung() { std::fesetenv(&alt_); }
    Rechenumgebung(const Rechenumgebung&) = delete;
    Rechenumgebung& operator=(const Rechenumgebung&) = delete;

private:
    std::fenv_t alt_;
};

class InnenbeweisUmgebung : public testing::TestWithParam<Umgebungsfall> { };

TEST_P(InnenbeweisUmgebung, ProvesOnlyWhatThePlainLoopConfirms)
{
    const Rechenumgebung umgebung(GetParam());
    for (const Punktmenge& m :
         {Punktmenge{"Rand", Gitter(1.74L, 1.78L, -0.015L, 0.015L), true, false},
          Punktmenge{"KardioideInnen", Kardioide(0.9L), true, true},
          Punktmenge{"ZweierkreisNahe", Zweierkreis(0.999L), false, false},
          Punktmenge{"Flaschenhals", Flaschenhals(), false, false}}) {
        SCOPED_TRACE(m.name);
        ErwarteRichtig(Pruefe<&detail::Kreisschritt<Funktionstyp::Grad2>>(m.punkte), m.beweisbar);
        ErwarteRichtig(PruefeGeschlossen(m.punkte), m.geschlossen);
    }
}

// MXCSR: bit 15 flush to zero, bit 6 denormals are zero; rounding in bits
// 13 and 14.
INSTANTIATE_TEST_SUITE_P(Umgebungen, InnenbeweisUmgebung,
                         testing::Values(Umgebungsfall{"Aufwaerts", FE_UPWARD, 0, 0},
                                         Umgebungsfall{"GegenNull", FE_TOWARDZERO, 0, 0},
                                         Umgebungsfall{"NurSseAbwaerts", FE_TONEAREST, 0, 0x2000},
                                         Umgebungsfall{"SseOhneSubnormale", FE_TONEAREST, 0x8040,
                                                       0}),
                         pruef::Zeilenname<Umgebungsfall>);

// The Newton centre against cycle points from hand calculation: from a
// state 1e-3 (1 + i) off the cycle, one Newton step must land within a
// tenth of that offset (its error is of the order of the offset squared);
// a repelling cycle is refused.
struct Newtonfall {
    const char* name;
    Punkt c;
    Punkt zyklus; // a point of the cycle
    std::int32_t periode;
    bool anziehend;
};

void PrintTo(const Newtonfall& f, std::ostream* os) { *os << f.name; }

class Newtonzyklus : public testing::TestWithParam<Newtonfall> { };

TEST_P(Newtonzyklus, CentresTheDiskOnTheCycle)
{
    const Newtonfall& f = GetParam();
    const Punkt z0 = f.zyklus + Punkt(1e-3L, 1e-3L);
    long double x = z0.real();
    long double y = z0.imag();
    for (std::int32_t i = 0; i < f.periode; ++i)
        detail::Schritt<Funktionstyp::Grad2>(x, y, f.c.real(), f.c.imag());
    const auto d = [](long double v) { return static_cast<double>(v); };
    double lRe = 0;
    double lIm = 0;
    detail::Multiplikator<Funktionstyp::Grad2>(d(z0.real()), d(z0.imag()), f.periode, d(f.c.real()),
                                               d(f.c.imag()), lRe, lIm);
    detail::Zyklus<double> z{};
    const bool gefunden =
        detail::Newtonzyklus(d(z0.real()), d(z0.imag()), d(x), d(y), lRe, lIm, f.periode, z);
    ASSERT_EQ(gefunden, f.anziehend);
    if (!gefunden)
        return;
    EXPECT_EQ(z.p, f.periode);
    EXPECT_LT(std::abs(Punkt(z.x, z.y) - f.zyklus), 1e-4L);
    EXPECT_LT(z.betrag, 1);
}

// Cycle points: z = (1 - sqrt(1 + 4c)) / 2 (fixed points),
// z = (-1 + sqrt(4c - 3)) / 2 (2-cycle), and 0 for the centre of the copy
// of period 3, the real root of c^3 - 2c^2 + c - 1.
constexpr long double Dreierzentrum = 1.754877666246692760049508896358528692L;

INSTANTIATE_TEST_SUITE_P(
    Punkte, Newtonzyklus,
    testing::Values(Newtonfall{"FixpunktReell", {0.5L, 0}, {-0.36602540378443864676L, 0}, 1, true},
                    Newtonfall{"FixpunktKomplex",
                               {0.3L, 0.2L},
                               {-0.25340394063741833L, -0.13273092242575063L},
                               1,
                               true},
                    Newtonfall{"Zweierzyklus", {1.2L, 0}, {0.17082039324993690892L, 0}, 2, true},
                    Newtonfall{"Dreierzyklus", {Dreierzentrum, 0}, {0, 0}, 3, true},
                    Newtonfall{"Abstossend", {2, 0}, {-1, 0}, 1, false}),
    pruef::Zeilenname<Newtonfall>);

// Inside the small copy of period 3 the proof succeeds right after the
// first steps, where the fast path first tries it.
TEST(Innenbeweis, ProvesTheCopyOfPeriodThreeAfterTheFirstSteps)
{
    for (int k = 0; k < 12; ++k) {
        const Punkt c = Dreierzentrum + std::polar(2e-3L, 2 * Pi * k / 12);
        std::int32_t soll = 0;
        detail::Iteriere<Funktionstyp::Grad2>(Itermax, soll, c.real(), c.imag());
        ASSERT_EQ(soll, Itermax) << c;
        long double x = 0;
        long double y = 0;
        for (int i = 0; i < 12; ++i)
            detail::Schritt<Funktionstyp::Grad2>(x, y, c.real(), c.imag());
        std::int32_t n = 12;
        EXPECT_TRUE(
            detail::BeweiseGefangen<Funktionstyp::Grad2>(x, y, n, Itermax, c.real(), c.imag()))
            << c;
        EXPECT_EQ(n, Itermax) << c;
    }
}

TEST(Innenbeweis, TooSmallAnEnclosureIsCaught)
{
    EXPECT_GT(Pruefe<&ZuKlein>(Flaschenhals()).falsch, 0);
}

// Points of e^z - c whose fixed point z has multiplier e^z = lambda =
// rho e^(i theta), theta over a full turn: z = log lambda,
// c = e^z - z = lambda - log lambda. Inside for rho < 1, near the boundary
// as rho -> 1, a repelling fixed point beyond.
std::vector<Punkt> ExpFixpunkt(long double rho)
{
    std::vector<Punkt> punkte;
    for (int k = 0; k < 90; ++k) {
        const Punkt lambda = std::polar(rho, 2 * Pi * k / 90);
        punkte.push_back(lambda - std::log(lambda));
    }
    return punkte;
}

class InnenbeweisExp : public testing::TestWithParam<Punktmenge> { };

TEST_P(InnenbeweisExp, ProvesOnlyWhatThePlainLoopConfirms)
{
    const Punktmenge& m = GetParam();
    ErwarteRichtig(
        Pruefe<Funktionstyp::Exponential, &detail::Kreisschritt<Funktionstyp::Exponential>>(
            m.punkte, ItermaxExp, {8, 20, 48, 96}),
        m.beweisbar);
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, InnenbeweisExp,
    testing::Values(Punktmenge{"Standard", Gitter(-1.5L, 2.5L, -1.5L, 1.5L), true, false},
                    Punktmenge{"Zoom", Gitter(1, 1.4L, 0.5L, 0.8L), false, false},
                    Punktmenge{"FixpunktInnen", ExpFixpunkt(0.9L), true, false},
                    Punktmenge{"FixpunktNahe", ExpFixpunkt(0.999L), false, false},
                    Punktmenge{"FixpunktAufDemRand", ExpFixpunkt(1), false, false},
                    Punktmenge{"FixpunktAussen", ExpFixpunkt(1.001L), false, false}),
    pruef::Zeilenname<Punktmenge>);

// Kreisschritt<Exponential> with the growth of the disk taken as
// e^(Re m) r / 2: an enclosure that is too small. Just outside the
// component of the attracting fixed point the orbits linger near the weakly
// repelling one, and it proves some of them.
detail::Kreis<long double> ZuKleinExp(const detail::Kreis<long double>& k, long double cRe,
                                      long double cIm, const detail::Rundungsrand& rand)
{
    detail::Kreis<long double> n =
        detail::Kreisschritt<Funktionstyp::Exponential>(k, cRe, cIm, rand);
    n.r -= std::exp(k.x) * k.r / 2;
    return n;
}

TEST(InnenbeweisExp, TooSmallAnEnclosureIsCaught)
{
    EXPECT_GT((Pruefe<Funktionstyp::Exponential, &ZuKleinExp>(ExpFixpunkt(1.001L), ItermaxExp,
                                                              {8, 20, 48, 96})
                   .falsch),
              0);
}

} // namespace
} // namespace fraktal
