#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <array>
#include <ostream>

namespace fraktal {
class Zeichenwerk;
}

namespace pruef {

using Zeichner = void (*)(const fraktal::Zeichenparameter&, fraktal::Funktionstyp,
                          fraktal::Pixelziel&);

// A way to draw a picture, for tables that run every case through both.
struct Renderer {
    const char* name;
    Zeichner zeichne;
};

void PrintTo(const Renderer& r, std::ostream* os);

// The plain reference and the fast renderer (on GemeinsamesWerk).
extern const std::array<Renderer, 2> Renderer_;

// Two workers, made once for all tests of the executable.
fraktal::Zeichenwerk& GemeinsamesWerk();

} // namespace pruef
