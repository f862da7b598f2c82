/*
 * Test helpers that build drawing parameters for a given view and step limit, and print view cases
 * by their names.
 */
#include "pruef/Ansicht.h"

namespace pruef {

fraktal::Zeichenparameter Ansicht(long double links, long double rechts, long double unten,
                                  long double oben, std::int32_t itermax)
{
    fraktal::Zeichenparameter p;
    // Defaults are set first, so the fields not assigned below keep the values SetzeStartwerte
    // gives them.
    fraktal::SetzeStartwerte(p);
    p.links = links;
    p.rechts = rechts;
    p.unten = unten;
    p.oben = oben;
    p.itermax = itermax;
    return p;
}

fraktal::Zeichenparameter Standardansicht() { return Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 100); }

void PrintTo(const Ansichtsfall& f, std::ostream* os) { *os << f.name; }

} // namespace pruef
