#pragma once

#include "fraktal/Farbgebung.h"
#include "fraktal/Farbwert.h"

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
    Farbgebung farben;
    std::int32_t x1 = 0; // pixel of the last left press
    std::int32_t y1 = 0;
    std::int32_t x2 = 0; // pixel of the last right press
    std::int32_t y2 = 0;
};

// The values of a drawing at program start and after a reset: the bounds
// and itermax of the edits' design texts, the thresholds and the colours.
struct Grundwerte {
    long double links;
    long double rechts;
    long double unten;
    long double oben;
    std::int32_t itermax;
    Farbgebung farben;
};

inline constexpr Grundwerte Startwerte{
    -1.5L, 2.5L,
    -1.5L, 1.5L,
    100,   Farbgebung{5, 20, 15, 10, clYellow, clRed, clGreen, clCream, clMedGray, clGray, false}};

// The reset differs from the start in Farbe1 alone.
inline constexpr Grundwerte Ruecksetzwerte = [] {
    Grundwerte w = Startwerte;
    w.farben.Farbe1 = clSilver;
    return w;
}();

// Thresholds and colours of the start values (bounds and itermax come from
// the edits at the first drawing).
void SetzeStartwerte(Zeichenparameter& p);

// itermax, thresholds and colours of the reset values; bounds are not
// touched.
void SetzeRuecksetzwerte(Zeichenparameter& p);

} // namespace fraktal
