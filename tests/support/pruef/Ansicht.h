#pragma once

#include "fraktal/Zeichenparameter.h"

#include <cstdint>

namespace pruef {

// Settings with the start thresholds and colours and the given bounds and
// itermax.
fraktal::Zeichenparameter Ansicht(long double links, long double rechts, long double unten,
                                  long double oben, std::int32_t itermax);

// The start picture's view: -1,5 .. 2,5 by -1,5 .. 1,5, itermax 100.
fraktal::Zeichenparameter Standardansicht();

} // namespace pruef
