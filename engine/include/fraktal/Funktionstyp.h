#pragma once

#include <cstdint>

namespace fraktal {

// The iterated function: z^2 - c ... z^6 - c, exp(z) - c.
enum class Funktionstyp : std::int32_t {
    Grad2 = 1,
    Grad3 = 2,
    Grad4 = 3,
    Grad5 = 4,
    Grad6 = 5,
    Exponential = 6,
};

// The type with number n (1 to 6); throws Parameterfehler otherwise.
Funktionstyp FunktionstypAusNummer(std::int32_t n);

// Throws Parameterfehler for a value outside 1 to 6 (a cast from an
// arbitrary integer can make one).
void PruefeFunktionstyp(Funktionstyp typ);

} // namespace fraktal
