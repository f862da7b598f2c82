#pragma once

#include "fraktal/Tiefansicht.h"

#include <cstdint>
#include <stop_token>

namespace fraktal::tief {

// The count of pixel (i, r) of the view by ball arithmetic (Arb), straight
// from the exact decimal bounds: each step's |z|^2 is a ball holding the
// exact value, and a step counts only once the ball lies wholly above 10
// (escaped) or wholly at or below it. An undecided step starts the pixel
// again at twice the precision, from the view's precision on. Throws
// Zeichenabbruch once stop is requested, and Fehler if even 2^20 bits do
// not decide.
std::int32_t ZaehleMitKugeln(const Grenztexte& grenzen, int breite, int hoehe, int i, int r,
                             int grad, std::int32_t itermax, long bits, std::stop_token stop);

} // namespace fraktal::tief
