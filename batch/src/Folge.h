#pragma once

namespace fraktal::stapel {

struct Grenzen {
    long double links;
    long double rechts;
    long double unten;
    long double oben;
};

// Throws Befehlsfehler unless a zoom sequence from a to b can be formed:
// width and height of both views finite, not zero and of the same sign.
void PruefeFolge(const Grenzen& a, const Grenzen& b);

// Frame k of n (1 <= k <= n, n >= 2) of the zoom from a to b: frame 1 is a
// and frame n is b, exactly. In between, with t = (k - 1) / (n - 1), the
// logarithm of the width (and of the height) goes linearly from a to b, and
// the centre moves by the share the width has changed, s = (wa - w) / (wa - wb)
// (t for widths within
// a factor 1 + 1e-9), so a point that lies at the same place of both
// views stays at that place of every frame. Only +, -, *, / and exact
// scalings in 80 bits, so every machine computes the same frames.
Grenzen Folgebild(const Grenzen& a, const Grenzen& b, int k, int n);

} // namespace fraktal::stapel
