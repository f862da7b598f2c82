#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"

#include <cstdint>
#include <ostream>

namespace pruef {

// Settings with the start thresholds and colours and the given bounds and
// itermax.
fraktal::Zeichenparameter Ansicht(long double links, long double rechts, long double unten,
                                  long double oben, std::int32_t itermax);

// The start picture's view: -1,5 .. 2,5 by -1,5 .. 1,5, itermax 100.
fraktal::Zeichenparameter Standardansicht();

// A table row's view: its name, the type, the bounds and itermax. Rows that
// need more derive from it and list their own fields after these.
struct Ansichtsfall {
    const char* name;
    fraktal::Funktionstyp typ;
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    std::int32_t itermax;

    fraktal::Zeichenparameter Parameter() const
    {
        return Ansicht(links, rechts, unten, oben, itermax);
    }
};

void PrintTo(const Ansichtsfall& f, std::ostream* os);

} // namespace pruef
