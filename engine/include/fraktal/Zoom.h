#pragma once

#include "fraktal/Zeichenparameter.h"

#include <cstdint>

namespace fraktal {

// 4/3 rounded to extended: significand 0xAAAAAAAAAAAAAAAB.
inline constexpr long double Seitenfaktor = 0xA.AAAAAAAAAAAAAABp-3L;

struct LinkeEcke {
    long double links;
    long double oben;
};

// Picture pixels of the two presses; the frame runs through them.
struct Rahmenecken {
    std::int32_t x1;
    std::int32_t y1;
    std::int32_t x2;
    std::int32_t y2;
};

struct RechteEcke {
    long double rechts;
    long double unten;
    Rahmenecken rahmen;
};

// The plane point at a (possibly fractional) column x or row y of a W x H
// picture of the settings' bounds, in the presses' order of operations.
// Floating-point flags are left to the caller.
long double Realteil(const Zeichenparameter& p, long double x, int W);
long double Imaginaerteil(const Zeichenparameter& p, long double y, int H);

// A left press at pixel (X, Y) of a W x H picture showing the settings'
// bounds: stores x1, y1 and returns the new links and oben. The bounds in
// the settings stay as they are.
LinkeEcke LinkerKlick(Zeichenparameter& p, std::int32_t X, std::int32_t Y, int W, int H);

// A right press: stores x2, y2 and returns the new rechts and unten. The
// right bound follows from the selection's height widened by 4/3, so X only
// moves the frame. Both throw Gleitkommafehler on an overflow.
RechteEcke RechterKlick(Zeichenparameter& p, std::int32_t X, std::int32_t Y, int W, int H);

} // namespace fraktal
