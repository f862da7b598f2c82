#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <stop_token>

namespace fraktal {

class Zeichenwerk;

// Draws picture rows ersteZeile .. ersteZeile + zeilen - 1 of the
// ziel.Breite() x ziel.Hoehe() picture, and nothing else: every pixel gets
// the value of a whole drawing (Zeichnen, ZeichnenEinfach), since the grid
// walk below the band is replayed by the same additions. So a picture of any
// height can be drawn band by band into a target that holds one band only.
// Writes go to ziel from the calling thread, row by row from the bottom of
// the band up. A band that holds a point failing with a floating-point error
// throws the error of the whole drawing (its first failing point), as
// ZeichnenEinfach would. Throws std::out_of_range for rows outside the
// picture. halt stops the fast path as in Zeichnen.
void ZeichneBand(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int ersteZeile,
                 int zeilen, Zeichenwerk& werk, std::stop_token halt = {});

} // namespace fraktal
