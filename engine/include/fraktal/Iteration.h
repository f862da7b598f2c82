#pragma once

#include "fraktal/Funktionstyp.h"

#include <cstdint>

namespace fraktal {

inline constexpr const char* MeldungItermax = "itermax muss mindestens 1 sein";

// Escape bounds on |z|^2.
inline constexpr long double SchrankePotenz = 10;
inline constexpr long double SchrankeExponential = 200;

// Throws Parameterfehler for itermax < 1: such a loop would end only by
// escaping, and a point that never escapes would run until the counter wraps.
void PruefeItermax(std::int32_t itermax);

// Iterates z -> f(z) - c from z = 0 and counts the steps in anzahl. Returns
// true (gefangen) when anzahl reached itermax, also for a point that escaped
// in exactly that step. Throws Parameterfehler for itermax < 1 or an unknown
// type.
bool Iteration(std::int32_t itermax, Funktionstyp typ, std::int32_t& anzahl, long double cRe,
               long double cIm);

} // namespace fraktal
