/*
 * Provides the two drawing functions that table tests run through: the plain loop, and Zeichnen on
 * one shared Zeichenwerk. Also provides the name printer gtest uses for them.
 */
#include "pruef/Renderer.h"

#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/ZeichnenEinfach.h"

namespace pruef {

namespace {

void ZeichnenGemeinsam(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ,
                       fraktal::Pixelziel& ziel)
{
    fraktal::Zeichnen(p, typ, ziel, GemeinsamesWerk());
}

} // namespace

void PrintTo(const Renderer& r, std::ostream* os) { *os << r.name; }

const std::array<Renderer, 2> Renderer_{
    {{"Einfach", &fraktal::ZeichnenEinfach}, {"Zeichnen", &ZeichnenGemeinsam}}};

fraktal::Zeichenwerk& GemeinsamesWerk()
{
    // A function-local static is built on the first call, once even if several threads call
    // together, and lives until the program ends.
    static fraktal::Zeichenwerk werk(2);
    return werk;
}

} // namespace pruef
