#include "fraktal/Anzahlbild.h"
#include "fraktal/Farbregeln.h"
#include "fraktal/Zeichenauftrag.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Renderer.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace fraktal {
namespace {

// Every call a target receives, in order: the runs of counts and of
// colours with their position, and the picture they leave.
class Protokoll final : public Pixelziel {
public:
    struct Aufruf {
        bool anzahlen; // a run of counts, else of colours
        int x0;
        int y;
        std::vector<std::uint32_t> werte;
        bool operator==(const Aufruf&) const = default;
    };

    Protokoll(int breite, int hoehe) : ziel_(breite, hoehe) { }

    int Breite() const override { return ziel_.Breite(); }
    int Hoehe() const override { return ziel_.Hoehe(); }

    const std::vector<Aufruf>& Aufrufe() const { return aufrufe_; }
    const std::vector<Farbwert>& Pixel() const { return ziel_.Pixel(); }

protected:
    void Schreibe(int x, int y, Farbwert f) override { SchreibeZeile(x, y, &f, 1); }
    void SchreibeZeile(int x0, int y, const Farbwert* farben, int n) override
    {
        aufrufe_.push_back({false, x0, y, std::vector<std::uint32_t>(farben, farben + n)});
        ziel_.SetzeZeile(x0, y, farben, n);
    }
    void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n) override
    {
        aufrufe_.push_back({true, x0, y, std::vector<std::uint32_t>(anzahlen, anzahlen + n)});
    }

private:
    Speicherziel ziel_;
    std::vector<Aufruf> aufrufe_;
};

struct Sicht {
    const char* name;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    std::int32_t itermax;
    Funktionstyp typ;
    bool relativ;
    std::int32_t bereich1;
};

void PrintTo(const Sicht& s, std::ostream* os) { *os << s.name; }

Zeichenparameter Parameter(const Sicht& s)
{
    Zeichenparameter p;
    SetzeStartwerte(p);
    p.links = s.links;
    p.rechts = s.rechts;
    p.unten = s.unten;
    p.oben = s.oben;
    p.itermax = s.itermax;
    p.farben.SchwellenRelativ = s.relativ;
    p.farben.Bereich1 = s.bereich1;
    return p;
}

constexpr int W = 64;
constexpr int H = 48;

// A whole drawing as the window makes it: the fast renderer, the counts
// kept on the way, then the picture's final colours.
std::vector<Protokoll::Aufruf> GanzeZeichnung(const Zeichenparameter& p, Funktionstyp typ,
                                              Anzahlbild& anzahlen, std::vector<Farbwert>& bild)
{
    Protokoll ziel(W, H);
    Anzahlmerker merker(ziel);
    Zeichnen(p, typ, merker, pruef::GemeinsamesWerk());
    anzahlen = merker.Bild();
    FaerbeNach(p, anzahlen, ziel);
    bild = ziel.Pixel();
    return ziel.Aufrufe();
}

class Nachfaerben : public testing::TestWithParam<Sicht> { };

// Colouring the kept counts again writes what the drawing wrote: the same
// calls with the same counts and colours in the same order, so the same
// picture.
TEST_P(Nachfaerben, SchreibtWasDieZeichnungSchrieb)
{
    const Zeichenparameter p = Parameter(GetParam());
    Anzahlbild anzahlen;
    std::vector<Farbwert> bild;
    const std::vector<Protokoll::Aufruf> gezeichnet =
        GanzeZeichnung(p, GetParam().typ, anzahlen, bild);

    Protokoll ziel(W, H);
    FaerbeWieGezeichnet(p, anzahlen, ziel);
    EXPECT_EQ(ziel.Aufrufe(), gezeichnet);
    EXPECT_EQ(ziel.Pixel(), bild);
}

// The counts kept are the plain loop's, pixel for pixel.
TEST_P(Nachfaerben, BehaeltDieAnzahlenDerEinfachenSchleife)
{
    const Zeichenparameter p = Parameter(GetParam());
    Anzahlbild anzahlen;
    std::vector<Farbwert> bild;
    GanzeZeichnung(p, GetParam().typ, anzahlen, bild);
    Speicherziel einfach(W, H);
    Anzahlmerker merker(einfach);
    ZeichnenEinfach(p, GetParam().typ, merker);
    EXPECT_EQ(anzahlen, merker.Bild());
}

// The final picture, rebuilt here from the plain loop's counts: n0 is their
// smallest below itermax, and every pixel takes the rules relative to it
// (classic ones when off).
TEST_P(Nachfaerben, EndbildFolgtDenSchwellenDesBildes)
{
    const Zeichenparameter p = Parameter(GetParam());
    Anzahlbild anzahlen;
    std::vector<Farbwert> bild;
    GanzeZeichnung(p, GetParam().typ, anzahlen, bild);

    Speicherziel einfach(W, H);
    Anzahlmerker merker(einfach);
    ZeichnenEinfach(p, GetParam().typ, merker);
    std::vector<std::int32_t> entflohen;
    for (const std::int32_t n : merker.Bild().anzahl)
        if (n < p.itermax)
            entflohen.push_back(n);
    const std::int32_t n0 = p.farben.SchwellenRelativ && !entflohen.empty()
        ? *std::min_element(entflohen.begin(), entflohen.end())
        : 0;
    const Farbregeln regeln(p, n0);
    std::vector<Farbwert> soll;
    for (const std::int32_t n : merker.Bild().anzahl)
        soll.push_back(regeln.Farbe(n, n == p.itermax));
    EXPECT_EQ(bild, soll);
    if (!p.farben.SchwellenRelativ || n0 == 0)
        EXPECT_EQ(bild, einfach.Pixel());
    else
        EXPECT_NE(bild, einfach.Pixel()) << "n0 = " << n0;
}

INSTANTIATE_TEST_SUITE_P(
    Sichten, Nachfaerben,
    testing::Values(
        Sicht{"Start", -1.5L, 2.5L, -1.5L, 1.5L, 100, Funktionstyp::Grad2, false, 20},
        Sicht{"StartRelativ", -1.5L, 2.5L, -1.5L, 1.5L, 100, Funktionstyp::Grad2, true, 20},
        // Near the set every count is high: n0 well above 0.
        Sicht{"SeepferdchenRelativ", 0.73L, 0.77L, 0.085L, 0.115L, 400, Funktionstyp::Grad2, true,
              60},
        Sicht{"Grad3Relativ", -1.2L, 1.2L, -0.9L, 0.9L, 60, Funktionstyp::Grad3, true, 30},
        Sicht{"ExponentialRelativ", -2.0L, 2.0L, -1.5L, 1.5L, 50, Funktionstyp::Exponential, true,
              20},
        // Inside the set only: nothing escapes, n0 = 0, the classic rule.
        Sicht{"InnenRelativ", -0.1L, 0.1L, -0.075L, 0.075L, 200, Funktionstyp::Grad2, true, 20}),
    pruef::Zeilenname<Sicht>);

// A job in the background keeps the counts its drawing gave, pixel for
// pixel the plain loop's, once it has ended.
TEST(Zeichenauftragsanzahlen, SindDieDerEinfachenSchleife)
{
    const Zeichenparameter p =
        Parameter(Sicht{"Grad3", -1.2L, 1.2L, -0.9L, 0.9L, 60, Funktionstyp::Grad3, false, 20});
    Zeichenauftrag auftrag(p, Funktionstyp::Grad3, W, H, pruef::GemeinsamesWerk());
    ASSERT_TRUE(auftrag.Warte(std::chrono::minutes(2)));
    auftrag.PruefeFehler();
    Speicherziel einfach(W, H);
    Anzahlmerker merker(einfach);
    ZeichnenEinfach(p, Funktionstyp::Grad3, merker);
    EXPECT_EQ(auftrag.NimmAnzahlen(), merker.Bild());
    EXPECT_TRUE(auftrag.NimmAnzahlen().anzahl.empty());
}

TEST(Fluchtminimum, KleinsteAnzahlUnterItermaxUeberAlleTeile)
{
    EXPECT_EQ(KleinsteFluchtanzahl(std::vector<std::int32_t>{100, 100, 100}, 100), 0);
    EXPECT_EQ(KleinsteFluchtanzahl(std::vector<std::int32_t>{}, 100), 0);
    EXPECT_EQ(KleinsteFluchtanzahl(std::vector<std::int32_t>{100, 37, 99, 42}, 100), 37);
    EXPECT_EQ(KleinsteFluchtanzahl(std::vector<std::int32_t>{99}, 100), 99);
    Fluchtminimum teile(50);
    teile.Nimm(std::vector<std::int32_t>{50, 50, 12});
    teile.Nimm(std::vector<std::int32_t>{50});
    teile.Nimm(std::vector<std::int32_t>{7, 49});
    EXPECT_EQ(teile.N0(), 7);
}

} // namespace
} // namespace fraktal
