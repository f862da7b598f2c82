#pragma once

#include "fraktal/Fehler.h"

namespace fraktal::stapel {

// A command line that cannot be carried out: exit code 2.
class Befehlsfehler : public Fehler {
public:
    using Fehler::Fehler;
};

// A file that cannot be written: exit code 1.
class Schreibfehler : public Fehler {
public:
    using Fehler::Fehler;
};

} // namespace fraktal::stapel
