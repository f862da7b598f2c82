#pragma once

#include <limits>

namespace fraktal {

// All plane arithmetic is done in the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format (64-bit significand)");

inline constexpr const char* MeldungUeberlauf = "Gleitkommaüberlauf";
inline constexpr const char* MeldungUngueltig = "Ungültige Gleitkommaoperation";
inline constexpr const char* MeldungDivisionNull = "Gleitkommadivision durch Null";

// Clears the overflow, invalid-operation and division-by-zero flags.
void LoescheGleitkommafehler();

// True if one of those flags is raised since the last clear.
bool GleitkommafehlerGesetzt();

// Throws Gleitkommafehler if one of those flags is raised since the last
// clear. Underflow and inexact stay silent.
void PruefeGleitkommafehler();

} // namespace fraktal
