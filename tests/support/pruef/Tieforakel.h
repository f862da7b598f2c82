#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The escape-time iteration z -> f(z) - c from z = 0 with MPFR at a chosen
// precision, so that it approaches exact arithmetic as the precision grows
// (unlike orakel::, which rounds to the x87 format on purpose). For deep
// views, where the pixel spacing is far below what long double resolves.
// Bad input throws std::invalid_argument with a German message.
namespace pruef::tief {

// Decimal texts: optional sign, digits with '.' as separator, any number of
// them, optional exponent e/E with optional sign.
struct Grenzen {
    std::string links, rechts, unten, oben;
};

struct Ergebnis {
    std::int32_t anzahl;
    bool gefangen; // anzahl == itermax, also for a point escaping in that very step
    bool operator==(const Ergebnis&) const = default;
};

// Pixel column i (0 = left) and row r (0 = top) of a W x H picture stands for
//   cRe = links + i * (rechts - links) / W,  cIm = unten + (H - r) * (oben - unten) / H
// (0 <= i <= W, 0 <= r <= H, so W = H = 1, i = 0, r = 1 gives c = links + i unten).
// typ: 1 = z^2 ... 5 = z^6, 6 = e^z. Every operation at `bits` bits, rounded
// to nearest; the texts are read at that precision.
Ergebnis Iteration(const Grenzen& g, int W, int H, int i, int r, int typ, std::int32_t itermax,
                   long bits);

// Iteration at bits and at 2 * bits + 64; std::nullopt where they disagree.
std::optional<Ergebnis> Sicher(const Grenzen& g, int W, int H, int i, int r, int typ,
                               std::int32_t itermax, long bits);

// log2(max(|bound|, 16) / spacing) + 64 + 32, at least 128: the pixel
// spacing stays resolved with 64 bits to spare even against the largest
// value an orbit reaches before the escape test (|z| < 15).
long NoetigeBits(const Grenzen& g, int W, int H);

// The W x H picture's results, rows from the top, each Sicher at
// NoetigeBits, spread over all cores by rows.
std::vector<std::optional<Ergebnis>> Bild(const Grenzen& g, int W, int H, int typ,
                                          std::int32_t itermax);

} // namespace pruef::tief

namespace pruef::tief {

// The 4:3 view of the given width centred on re + i im (decimal texts of
// any length), its bounds written with the centre's digits and 40 more
// than the width needs.
Grenzen UmPunkt(const std::string& re, const std::string& im, int breitenexponent);

// The centre texts of the views the tests and the bench zoom into, with
// `stellen` significant digits (1150: enough for a width of 1e-1100):
// c = -i for z^2, whose orbit 0, i, -1 + i, -i, -1 + i, ... ends on a
// repelling cycle that turns by 45 degrees every two steps (a spiral at
// every depth), and the right tip of the set's real segment for z^3 ...
// z^6: for even D the c with c^(D-1) = 2 (0, -c, c, c, ...), for odd D
// (D - 1) / D * D^(-1/(D-1)).
std::string SpitzeRe(int grad, int stellen = 1150);
} // namespace pruef::tief
