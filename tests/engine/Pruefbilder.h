#pragma once

#include "Orakel.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <cstdint>
#include <vector>

namespace pruef {

// The colour of a point by the classification rules, with each threshold
// compared exactly in integers: n > m * percent / 100 <=> 100 n > m * percent.
fraktal::Farbwert ErwarteteFarbe(const fraktal::Zeichenparameter& p, orakel::Ergebnis e);

// The picture the settings should give on a W x H target, row by row from
// the top, with grid points advanced by adding the steps and counts from the
// MPFR evaluation.
std::vector<fraktal::Farbwert> ErwartetesBild(const fraktal::Zeichenparameter& p,
                                              fraktal::Funktionstyp typ, int W, int H);

} // namespace pruef
