#pragma once

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"

#include <cstdint>
#include <vector>

namespace pruef {

// The picture the settings ask for, worked out apart from the renderers'
// colouring: the plain loop's counts; n0 their smallest below itermax when
// the thresholds are relative (0 when none escaped or when off); every
// pixel by the colour rules for that n0. Rows from the top.
std::vector<fraktal::Farbwert> Relativbild(const fraktal::Zeichenparameter& p,
                                           fraktal::Funktionstyp typ, int breite, int hoehe);

// n0 of that picture, for the tests that must see it above 0.
std::int32_t RelativesN0(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ, int breite,
                         int hoehe);

} // namespace pruef
