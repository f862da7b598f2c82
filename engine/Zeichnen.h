#pragma once

#include "Funktionstyp.h"
#include "Pixelziel.h"
#include "Zeichenparameter.h"
#include "Zeichenwerk.h"

namespace fraktal {

// Draws the picture of the settings' rectangle into ziel: (W + 1) x (H + 1)
// grid points walked from (links, unten) by accumulated steps
// dx = (rechts - links) / W, dy = (oben - unten) / H; grid row p lands on
// picture row H - p, so writes to row H and column W are dropped.
// Throws Parameterfehler (itermax < 1, unknown type) before writing any pixel,
// and Gleitkommafehler on overflow, invalid operation or division by zero;
// pixels written before the failing point stay.
//
// The picture, every pixel's value and the order of the writes into ziel are
// those of ZeichnenEinfach; the points are computed on werk's threads and
// written afterwards from the calling thread, so ziel needs no thread safety.
void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, Zeichenwerk& werk);

// For one-off use: makes its own Zeichenwerk (and its threads) for this call.
void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel);

// The reference: one point after the other on the calling thread, with the
// floating-point flags checked before every pixel is written.
void ZeichnenEinfach(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel);

} // namespace fraktal
