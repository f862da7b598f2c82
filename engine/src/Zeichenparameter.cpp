/*
 * Resets chosen settings. Both functions leave the view bounds unchanged, and only the reset one
 * also restores itermax.
 */
#include "fraktal/Zeichenparameter.h"

namespace fraktal {

void SetzeStartwerte(Zeichenparameter& p) { p.farben = Startwerte.farben; }

void SetzeRuecksetzwerte(Zeichenparameter& p)
{
    p.itermax = Ruecksetzwerte.itermax;
    p.farben = Ruecksetzwerte.farben;
}

} // namespace fraktal
