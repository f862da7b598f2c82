#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/detail/Schritt.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace fraktal::detail {

// Steps per orbit of one block: as many as may follow an escape without
// overflow (derivation at Blockzeile), and for z^2 a multiple of the periods
// 1, 2, 3, 4 and 6, which the cycle compare at block ends then finds without
// delay.
template <Funktionstyp T>
inline constexpr std::int32_t Blocklaenge = T == Funktionstyp::Grad2 ? 12
    : T == Funktionstyp::Grad3                                       ? 8
    : T == Funktionstyp::Grad4                                       ? 6
                                                                     : 5;

// The states of N orbits at one block end.
template <int N>
struct Blockstand {
    long double x[N];
    long double y[N];
};

// N orbits of one grid row, stepped together in blocks.
template <int N>
struct Blockdaten {
    Blockstand<N> stand[2]; // start and end of a block, the roles alternating
    long double cRe[N];
    long double cIm; // shared: all points lie in one row
    // The saved x of each orbit's cycle detection; its significand is
    // compared with that of x at every block end.
    long double gemerktX[N];
};

// Where the blocks of a block kernel ended.
struct Blockende {
    std::int32_t bloecke; // blocks made by each orbit, >= 1
    int anfang;           // stand[anfang]: state before the last block; the other: after it
};

// The check at a block end of every block kernel: |x| >= 2 or |y| >= 2 (the
// filter of a possible escape) or x with the significand of gemerktX (a
// possible cycle).
template <int N>
bool Blockhalt(const Blockdaten<N>& d, const Blockstand<N>& s)
{
    for (int i = 0; i < N; ++i) {
        if (std::fabs(s.x[i]) >= 2 || std::fabs(s.y[i]) >= 2)
            return true;
        if (std::memcmp(&s.x[i], &d.gemerktX[i], 8) == 0)
            return true;
    }
    return false;
}

// The block kernel of the powers z^3 .. z^6: from stand[0], at most
// bloecke >= 1 blocks of Blocklaenge<T> steps of both orbits by Schritt<T>,
// without checks inside a block, stopping after a block at which Blockhalt
// holds. Two orbits, because one orbit's step is a chain of dependent
// multiplies; the other orbit's independent chain fills its waits (about
// 1,4 to 2 times the steps per second of one orbit; a third orbit no longer
// fits the eight x87 registers and its spills eat the gain).
template <Funktionstyp T>
Blockende PotenzBloecke(Blockdaten<2>& d, std::int32_t bloecke)
{
    Blockstand<2> z = d.stand[0];
    const long double cRe0 = d.cRe[0];
    const long double cRe1 = d.cRe[1];
    const long double cIm = d.cIm;
    std::int32_t k = 0;
    for (;;) {
        d.stand[0] = z;
        for (std::int32_t i = 0; i < Blocklaenge<T>; ++i) {
            Schritt<T>(z.x[0], z.y[0], cRe0, cIm);
            Schritt<T>(z.x[1], z.y[1], cRe1, cIm);
        }
        ++k;
        if (k == bloecke || Blockhalt(d, z)) {
            d.stand[1] = z;
            return {k, 0};
        }
    }
}

} // namespace fraktal::detail
