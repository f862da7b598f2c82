#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

namespace fraktal {

// The reference: draws the picture of the settings' rectangle into ziel,
// one point after the other on the calling thread, with the floating-point
// flags checked before every pixel is written. (W + 1) x (H + 1) grid points
// are walked from (links, unten) by accumulated steps
// dx = (rechts - links) / W, dy = (oben - unten) / H; grid row p lands on
// picture row H - p, so writes to row H and column W are dropped.
// Throws Parameterfehler (itermax < 1, unknown type) before writing any pixel,
// and Gleitkommafehler on overflow, invalid operation or division by zero;
// pixels written before the failing point stay.
void ZeichnenEinfach(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel);

// The rest of ZeichnenEinfach from the start of grid row ab (0 <= ab <= H)
// on: the writes, the error and the pixels kept that ZeichnenEinfach makes
// after rows 0 .. ab - 1, provided those rows, and the step from the last of
// them to row ab, raised no floating-point flag. ab = 0 is ZeichnenEinfach.
void ZeichnenEinfachAb(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int ab);

// The loop of ZeichnenEinfach over grid rows von .. bis only
// (0 <= von <= bis <= H): the rows below are walked by the same additions
// without being iterated, and a flag those raise fails the first point of
// row von, where the whole drawing fails too.
void ZeichnenEinfachZeilen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, int von,
                           int bis);

} // namespace fraktal
