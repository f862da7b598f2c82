#include "fraktal/schnell/X87Paar.h"
#include "fraktal/detail/Schritt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace fraktal {
namespace {

bool Bitgleich(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The kernel's contract written out with Schritt<Grad2>: rounds of A's step,
// then B's; before each step but the first, a stop if 10 < |z|^2 or
// |z|^2 == sGemerkt for the orbit about to step.
struct Modell {
    long double x[2];
    long double y[2];
    std::int32_t gemacht[2] = {0, 0};

    bool Halt(int i, long double sGemerkt) const
    {
        const long double s = x[i] * x[i] + y[i] * y[i];
        return 10 < s || s == sGemerkt;
    }

    void Laufe(const x87::Grad2Paar& p, std::int32_t schritte)
    {
        for (std::int32_t runde = 1; runde <= schritte; ++runde)
            for (int i = 0; i < 2; ++i) {
                if (runde > 1 && Halt(i, p.sGemerkt[i]))
                    return;
                detail::Schritt<Funktionstyp::Grad2>(x[i], y[i], p.cRe[i], p.cIm);
                ++gemacht[i];
            }
    }
};

struct Paarfall {
    const char* name;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    std::int32_t schritte;
    // Index of the step whose |z|^2 each orbit saves, or -1 for none.
    std::int32_t merkeBei;
};

void PrintTo(const Paarfall& f, std::ostream* os) { *os << f.name; }

class Grad2Paar : public testing::TestWithParam<Paarfall> { };

// |z_k|^2 of the orbit of c, by Schritt<Grad2>, or -1 (never met) if the
// orbit escapes before: the kernel is only given values of bounded orbits.
long double QuadratNach(std::int32_t k, long double cRe, long double cIm)
{
    long double x = 0;
    long double y = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        detail::Schritt<Funktionstyp::Grad2>(x, y, cRe, cIm);
        if (10 < x * x + y * y)
            return -1;
    }
    return x * x + y * y;
}

TEST_P(Grad2Paar, SameOrbitsAndStopsAsTheModel)
{
    const Paarfall& f = GetParam();
    constexpr int Spalten = 60;
    constexpr int Zeilen = 50;
    int abweichungen = 0;
    for (int j = 0; j < Zeilen; ++j) {
        const long double cIm = f.unten + (f.oben - f.unten) * j / (Zeilen - 1);
        for (int i = 0; i + 1 < Spalten; i += 2) {
            x87::Grad2Paar p{};
            p.cIm = cIm;
            for (int k = 0; k < 2; ++k) {
                p.cRe[k] = f.links + (f.rechts - f.links) * (i + k) / (Spalten - 1);
                p.sGemerkt[k] = f.merkeBei < 0 ? -1 : QuadratNach(f.merkeBei, p.cRe[k], cIm);
            }
            Modell m{{0, 0}, {0, 0}};
            m.Laufe(p, f.schritte);
            std::int32_t gemacht[2] = {-1, -1};
            x87::Grad2Schritte(p, f.schritte, gemacht);
            for (int k = 0; k < 2; ++k) {
                const bool gleich = gemacht[k] == m.gemacht[k] && Bitgleich(p.x[k], m.x[k])
                    && Bitgleich(p.y[k], m.y[k]);
                if (!gleich && ++abweichungen <= 5)
                    ADD_FAILURE() << "row " << j << ", column " << i + k << ": " << gemacht[k]
                                  << " steps instead of " << m.gemacht[k];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, Grad2Paar,
    testing::Values(Paarfall{"StandardEinSchritt", -1.5L, 2.5L, -1.5L, 1.5L, 1, -1},
                    Paarfall{"StandardZweiSchritte", -1.5L, 2.5L, -1.5L, 1.5L, 2, -1},
                    Paarfall{"Standard", -1.5L, 2.5L, -1.5L, 1.5L, 500, -1},
                    Paarfall{"Rand", 1.74L, 1.78L, -0.015L, 0.015L, 2000, -1},
                    Paarfall{"Seepferdchen", 0.73L, 0.77L, 0.085L, 0.115L, 2000, -1},
                    Paarfall{"ReelleAchse", -0.5L, 2.5L, 0, 0, 300, -1},
                    // The saved |z|^2 is met again on a cycle, or at least once on the way.
                    Paarfall{"GemerktBeiNull", -1.5L, 2.5L, -1.5L, 1.5L, 300, 0},
                    Paarfall{"GemerktBeiEins", -1.5L, 2.5L, -1.5L, 1.5L, 300, 1},
                    Paarfall{"GemerktBei200", 0.1L, 0.9L, -0.5L, 0.5L, 1000, 200}),
    [](const testing::TestParamInfo<Paarfall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fraktal
