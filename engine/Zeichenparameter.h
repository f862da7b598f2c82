#pragma once

#include "Farbwert.h"

#include <cstdint>

namespace fraktal {

// The drawing settings: the plane rectangle, the iteration limit, the colour
// thresholds (percent of itermax), the colours and the zoom corners. Every
// field starts at zero; writers set fields directly.
struct Zeichenparameter {
    long double links = 0;  // real part at column 0
    long double rechts = 0; // real part at column W (one past the last)
    long double unten = 0;  // imaginary part at row H (one below the last)
    long double oben = 0;   // imaginary part at row 0
    std::int32_t itermax = 0;
    std::int32_t Hoehenlinien = 0;
    std::int32_t Bereich1 = 0;
    std::int32_t Bereich2 = 0;
    std::int32_t Bereich3 = 0;
    Farbwert Bereich1Farbe = 0;
    Farbwert Bereich2Farbe = 0;
    Farbwert Bereich3Farbe = 0;
    Farbwert Zwischenfarbe = 0;
    Farbwert Farbe1 = 0;
    Farbwert Farbe2 = 0;
    std::int32_t x1 = 0; // pixel of the last left press
    std::int32_t y1 = 0;
    std::int32_t x2 = 0; // pixel of the last right press
    std::int32_t y2 = 0;
};

// Thresholds and colours at program start (bounds and itermax come from the
// edits at the first drawing).
void setzeStartwerte(Zeichenparameter& p);

// itermax, thresholds and colours after a reset. Differs from the start
// values in Farbe1 (clSilver instead of clMedGray); bounds are not touched.
void setzeRuecksetzwerte(Zeichenparameter& p);

} // namespace fraktal
