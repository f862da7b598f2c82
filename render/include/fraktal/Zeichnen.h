#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <stop_token>

namespace fraktal {

class Zeichenwerk;

// Draws the picture of the settings' rectangle into ziel. The picture, every
// pixel's value, the errors and the order of the writes into ziel are those
// of ZeichnenEinfach; where the view is proved free of floating-point errors
// the points are computed on werk's threads by the fast path and written
// from the calling thread, so ziel needs no thread safety.
//
// Once a stop of halt is requested, the fast path counts and writes no
// further row and Zeichnen throws Zeichenabbruch; the plain loop that takes
// over beyond the proved bound does not look at halt (ziel may stop it by
// throwing Zeichenabbruch from its writes).
void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel, Zeichenwerk& werk,
              std::stop_token halt = {});

// For one-off use: makes its own Zeichenwerk (and its threads) for this call.
void Zeichnen(const Zeichenparameter& p, Funktionstyp typ, Pixelziel& ziel);

} // namespace fraktal
