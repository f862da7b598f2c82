#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <stop_token>

namespace fraktal {

class Referenzvorrat;
class Zeichenwerk;

// Draws a view, p's bounds being grenzen's texts read into extended: by
// Zeichnen, exactly as before, where RasterGenau holds for the picture's
// size, and by ZeichneTief otherwise (against vorrat's orbit, when given).
void ZeichneBild(const Zeichenparameter& p, const Grenztexte& grenzen, Funktionstyp typ,
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop = {},
                 Referenzvorrat* vorrat = nullptr);

} // namespace fraktal
