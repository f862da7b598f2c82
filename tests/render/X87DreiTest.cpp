#include "fraktal/schnell/X87Drei.h"
#include "fraktal/detail/Schritt.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace fraktal {
namespace {

bool Bitgleich(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool GleicheMantisse(long double a, long double b) { return std::memcmp(&a, &b, 8) == 0; }

// The kernel's contract written out with Schritt<Grad2>: blocks of 12 steps
// of each orbit; after a block, a stop if some orbit has |x| >= 2 or
// |y| >= 2, or an x whose significand is that of its gemerktX.
struct Modell {
    x87::Grad2Stand vorher;
    x87::Grad2Stand nachher;
    std::int32_t bloecke = 0;

    bool Halt(const x87::Grad2Drei& d) const
    {
        for (int i = 0; i < 3; ++i)
            if (std::fabs(nachher.x[i]) >= 2 || std::fabs(nachher.y[i]) >= 2
                || GleicheMantisse(nachher.x[i], d.gemerktX[i]))
                return true;
        return false;
    }

    void Laufe(const x87::Grad2Drei& d, std::int32_t hoechstens)
    {
        nachher = d.stand[0];
        do {
            vorher = nachher;
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < x87::Grad2Block; ++k)
                    detail::Schritt<Funktionstyp::Grad2>(nachher.x[i], nachher.y[i], d.cRe[i],
                                                         d.cIm);
            ++bloecke;
        } while (bloecke < hoechstens && !Halt(d));
    }
};

struct Blockfall {
    const char* name;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    // Steps of each orbit before the kernel starts; its state then must have
    // passed the plain test, else the orbit is left out.
    std::int32_t vorlauf;
    std::int32_t bloecke;
    // Step whose x each orbit saves, or -1 for a value never met.
    std::int32_t merkeBei;
};

void PrintTo(const Blockfall& f, std::ostream* os) { *os << f.name; }

class Grad2Bloecke : public testing::TestWithParam<Blockfall> { };

// The orbit of c after k steps, or false if it escapes on the way.
bool Nach(std::int32_t k, long double cRe, long double cIm, long double& x, long double& y)
{
    x = 0;
    y = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        detail::Schritt<Funktionstyp::Grad2>(x, y, cRe, cIm);
        if (10 < x * x + y * y)
            return false;
    }
    return true;
}

// Points of a 60 x 40 grid of the view, three of a row at a time.
TEST_P(Grad2Bloecke, SameStatesAndStopsAsTheModel)
{
    const Blockfall& f = GetParam();
    constexpr int Spalten = 60;
    constexpr int Zeilen = 40;
    int abweichungen = 0;
    int laeufe = 0;
    for (int j = 0; j < Zeilen; ++j) {
        x87::Grad2Drei d{};
        d.cIm = f.unten + (f.oben - f.unten) * j / (Zeilen - 1);
        int k = 0;
        for (int spalte = 0; spalte < Spalten; ++spalte) {
            const long double cRe = f.links + (f.rechts - f.links) * spalte / (Spalten - 1);
            long double x;
            long double y;
            if (!Nach(f.vorlauf, cRe, d.cIm, x, y))
                continue;
            d.cRe[k] = cRe;
            d.stand[0].x[k] = x;
            d.stand[0].y[k] = y;
            long double mx = 0.5L; // significand 0x8000..., met by no x here
            long double my;
            if (f.merkeBei >= 0)
                Nach(f.merkeBei, cRe, d.cIm, mx, my);
            d.gemerktX[k] = mx;
            if (++k < 3)
                continue;
            k = 0;
            Modell m;
            m.Laufe(d, f.bloecke);
            const x87::Grad2Ende ende = x87::Grad2Bloecke(d, f.bloecke);
            ++laeufe;
            bool gleich = ende.bloecke == m.bloecke;
            for (int i = 0; i < 3; ++i)
                gleich = gleich && Bitgleich(d.stand[ende.anfang].x[i], m.vorher.x[i])
                    && Bitgleich(d.stand[ende.anfang].y[i], m.vorher.y[i])
                    && Bitgleich(d.stand[1 - ende.anfang].x[i], m.nachher.x[i])
                    && Bitgleich(d.stand[1 - ende.anfang].y[i], m.nachher.y[i]);
            if (!gleich && ++abweichungen <= 5)
                ADD_FAILURE() << "row " << j << ", up to column " << spalte << ": " << ende.bloecke
                              << " blocks instead of " << m.bloecke;
        }
    }
    EXPECT_GT(laeufe, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, Grad2Bloecke,
    testing::Values(Blockfall{"StandardEinBlock", -1.5L, 2.5L, -1.5L, 1.5L, 0, 1, -1},
                    Blockfall{"Standard", -1.5L, 2.5L, -1.5L, 1.5L, 16, 40, -1},
                    Blockfall{"Rand", 1.74L, 1.78L, -0.015L, 0.015L, 16, 100, -1},
                    Blockfall{"Seepferdchen", 0.73L, 0.77L, 0.085L, 0.115L, 16, 100, -1},
                    // Near c = 2 the filter stops orbits that never escape.
                    Blockfall{"ReelleAchse", -0.5L, 2, 0, 0, 16, 50, -1},
                    // The saved x is met again on a cycle.
                    Blockfall{"GemerktBei200", 0.1L, 0.9L, -0.5L, 0.5L, 24, 100, 200},
                    Blockfall{"GemerktBeiNull", -0.2L, 0.2L, -0.2L, 0.2L, 0, 100, 0}),
    pruef::Zeilenname<Blockfall>);

} // namespace
} // namespace fraktal
