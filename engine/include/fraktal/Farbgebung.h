#pragma once

#include "fraktal/Farbwert.h"

#include <cstdint>

namespace fraktal {

// The colour settings of a drawing: the four thresholds (percent of
// itermax), the six colours of the classification, and whether the
// thresholds are taken from the picture's own range of escape counts (see
// Farbregeln) instead of 0 .. itermax. Every field starts at zero (off);
// writers set fields directly.
struct Farbgebung {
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
    bool SchwellenRelativ = false;

    bool operator==(const Farbgebung&) const = default;
};

} // namespace fraktal
