#pragma once

#include "fraktal/Tiefansicht.h"

#include <cstdint>

namespace fraktal::stapel {

struct Grenzen {
    long double links;
    long double rechts;
    long double unten;
    long double oben;
};

// The extended values of bound texts in file notation, as Start reads them.
Grenzen Werte(const Grenztexte& texte);

// Throws Befehlsfehler unless a zoom sequence from a to b can be formed:
// width and height of both views finite, not zero and of the same sign.
void PruefeFolge(const Grenzen& a, const Grenzen& b);

// The same judged by the exact values of the texts (width and height not
// zero and of the same sign), so that views too narrow for the extended
// format are told apart.
void PruefeFolge(const Grenztexte& a, const Grenztexte& b);

// Frame k of n (1 <= k <= n, n >= 2) of the zoom from a to b: frame 1 is a
// and frame n is b, exactly. In between, with t = (k - 1) / (n - 1), the
// logarithm of the width (and of the height) goes linearly from a to b, and
// the centre moves by the share the width has changed, s = (wa - w) / (wa - wb)
// (t for widths within
// a factor 1 + 1e-9), so a point that lies at the same place of both
// views stays at that place of every frame. Only +, -, *, / and exact
// scalings in 80 bits, so every machine computes the same frames.
Grenzen Folgebild(const Grenzen& a, const Grenzen& b, int k, int n);

// Frame k of n of the zoom from a to b for W x H pictures, by the formula
// of Folgebild in MPFR, at a precision that resolves the pixel spacing of
// both ends with 64 bits to spare; each bound written by Grenztext for the
// frame's spacing. Frame 1 is a and frame n is b, exactly. MPFR rounds
// every operation correctly, so every machine forms the same texts.
Grenztexte Tieffolgebild(const Grenztexte& a, const Grenztexte& b, int k, int n, int breite,
                         int hoehe);

// The itermax of frame k of n (1 <= von, bis) rising geometrically:
// round(von (bis / von)^t), t = (k - 1) / (n - 1), halves away from zero;
// frame 1 exactly von and frame n exactly bis.
std::int32_t Folgeitermax(std::int32_t von, std::int32_t bis, int k, int n);

} // namespace fraktal::stapel
