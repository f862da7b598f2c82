#include "fraktal/schnell/Bloecke.h"
#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"
#include "fraktal/schnell/X87Drei.h"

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

// A kernel's contract written out with Schritt<T>: blocks of L steps of each
// orbit; after a block, a stop if some orbit has |x| >= 2 or |y| >= 2, or an
// x whose significand is that of its gemerktX.
template <Funktionstyp T, int N>
struct Modell {
    detail::Blockstand<N> vorher;
    detail::Blockstand<N> nachher;
    std::int32_t bloecke = 0;

    bool Halt(const detail::Blockdaten<N>& d) const
    {
        for (int i = 0; i < N; ++i)
            if (std::fabs(nachher.x[i]) >= 2 || std::fabs(nachher.y[i]) >= 2
                || GleicheMantisse(nachher.x[i], d.gemerktX[i]))
                return true;
        return false;
    }

    void Laufe(const detail::Blockdaten<N>& d, std::int32_t L, std::int32_t hoechstens)
    {
        nachher = d.stand[0];
        do {
            vorher = nachher;
            for (int i = 0; i < N; ++i)
                for (int k = 0; k < L; ++k)
                    detail::Schritt<T>(nachher.x[i], nachher.y[i], d.cRe[i], d.cIm);
            ++bloecke;
        } while (bloecke < hoechstens && !Halt(d));
    }
};

struct Blockfall {
    const char* name;
    Funktionstyp typ;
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

// The orbit of c after k steps, or false if it escapes on the way.
template <Funktionstyp T>
bool Nach(std::int32_t k, long double cRe, long double cIm, long double& x, long double& y)
{
    x = 0;
    y = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        detail::Schritt<T>(x, y, cRe, cIm);
        if (10 < x * x + y * y)
            return false;
    }
    return true;
}

detail::Blockende Kern(detail::Blockdaten<3>& d, std::int32_t bloecke)
{
    return x87::Grad2Bloecke(d, bloecke);
}

template <Funktionstyp T>
detail::Blockende Kern(detail::Blockdaten<2>& d, std::int32_t bloecke)
{
    return detail::PotenzBloecke<T>(d, bloecke);
}

// Points of a 60 x 40 grid of the view, N of a row at a time, through the
// kernel and the model.
template <Funktionstyp T, int N, typename K>
void Pruefe(const Blockfall& f, K kern)
{
    constexpr int Spalten = 60;
    constexpr int Zeilen = 40;
    constexpr std::int32_t L = detail::Blocklaenge<T>;
    int abweichungen = 0;
    int laeufe = 0;
    for (int j = 0; j < Zeilen; ++j) {
        detail::Blockdaten<N> d{};
        d.cIm = f.unten + (f.oben - f.unten) * j / (Zeilen - 1);
        int k = 0;
        for (int spalte = 0; spalte < Spalten; ++spalte) {
            const long double cRe = f.links + (f.rechts - f.links) * spalte / (Spalten - 1);
            long double x;
            long double y;
            if (!Nach<T>(f.vorlauf, cRe, d.cIm, x, y))
                continue;
            d.cRe[k] = cRe;
            d.stand[0].x[k] = x;
            d.stand[0].y[k] = y;
            long double mx = 0.5L; // significand 0x8000..., met by no x here
            long double my;
            if (f.merkeBei >= 0)
                Nach<T>(f.merkeBei, cRe, d.cIm, mx, my);
            d.gemerktX[k] = mx;
            if (++k < N)
                continue;
            k = 0;
            Modell<T, N> m;
            m.Laufe(d, L, f.bloecke);
            const detail::Blockende ende = kern(d, f.bloecke);
            ++laeufe;
            bool gleich = ende.bloecke == m.bloecke;
            for (int i = 0; i < N; ++i)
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

class Blockkern : public testing::TestWithParam<Blockfall> { };

TEST_P(Blockkern, SameStatesAndStopsAsTheModel)
{
    const Blockfall& f = GetParam();
    detail::MitFunktionstyp(f.typ, [&](auto t) {
        constexpr Funktionstyp T = decltype(t)::value;
        if constexpr (T == Funktionstyp::Grad2)
            Pruefe<T, 3>(f, [](detail::Blockdaten<3>& d, std::int32_t b) { return Kern(d, b); });
        else if constexpr (T != Funktionstyp::Exponential)
            Pruefe<T, 2>(f, [](detail::Blockdaten<2>& d, std::int32_t b) { return Kern<T>(d, b); });
        else
            FAIL() << "no block kernel for the exponential";
    });
}

constexpr Funktionstyp Z2 = Funktionstyp::Grad2;

INSTANTIATE_TEST_SUITE_P(
    Ansichten, Blockkern,
    testing::Values(
        Blockfall{"Grad2StandardEinBlock", Z2, -1.5L, 2.5L, -1.5L, 1.5L, 0, 1, -1},
        Blockfall{"Grad2Standard", Z2, -1.5L, 2.5L, -1.5L, 1.5L, 16, 40, -1},
        Blockfall{"Grad2Rand", Z2, 1.74L, 1.78L, -0.015L, 0.015L, 16, 100, -1},
        Blockfall{"Grad2Seepferdchen", Z2, 0.73L, 0.77L, 0.085L, 0.115L, 16, 100, -1},
        // Near c = 2 the filter stops orbits that never escape.
        Blockfall{"Grad2ReelleAchse", Z2, -0.5L, 2, 0, 0, 16, 50, -1},
        // The saved x is met again on a cycle.
        Blockfall{"Grad2GemerktBei200", Z2, 0.1L, 0.9L, -0.5L, 0.5L, 24, 100, 200},
        Blockfall{"Grad2GemerktBeiNull", Z2, -0.2L, 0.2L, -0.2L, 0.2L, 0, 100, 0},
        Blockfall{"Grad3Standard", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 16, 60, -1},
        Blockfall{"Grad3GemerktBei200", Funktionstyp::Grad3, -0.5L, 0.5L, -0.5L, 0.5L, 24, 60, 200},
        Blockfall{"Grad4Standard", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 16, 80, -1},
        Blockfall{"Grad5Standard", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 16, 100, -1},
        Blockfall{"Grad6Standard", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 16, 100, -1},
        Blockfall{"Grad6GemerktBei100", Funktionstyp::Grad6, -0.7L, 0.7L, -0.7L, 0.7L, 20, 100,
                  100}),
    pruef::Zeilenname<Blockfall>);

} // namespace
} // namespace fraktal
