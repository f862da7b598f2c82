#pragma once

#include "fraktal/Tiefansicht.h"

#include <cstdint>
#include <optional>

namespace fraktal::tief {

// The count of a pixel from its exact orbit, in rational arithmetic from
// the bounds' decimal texts, for points no bound can decide: a preperiodic
// point such as c = -i repels every error at each turn of its cycle, so
// perturbation and balls both lose all their digits, while its exact orbit
// is a handful of Gaussian integers. If z_n = z_k for some k < n, the
// orbit runs through z_k .. z_(n-1) forever, and none of them escaped:
// the count is itermax. Gives up (nullopt) after Grenzschritte steps or
// once the orbit's numbers grow past Grenzbits, as for any point whose
// denominators double their digits at every step.
std::optional<std::int32_t> ExakteAnzahl(const Grenztexte& grenzen, int breite, int hoehe, int i,
                                         int r, int grad, std::int32_t itermax);

inline constexpr int Grenzschritte = 256;
inline constexpr std::size_t Grenzbits = std::size_t{1} << 16;

} // namespace fraktal::tief
